#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfEdDetBase.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class CurrencyEdit;
class DateEdit;
class Memo;
class TextEdit;
class TimeEdit;
} // namespace widgets

namespace props {
// The services form saves a new service: the line's check says so to the server.
inline constexpr Propiedad<bool> InsertServ{u"InsertServ"};
} // namespace props

// "Edición/creación de servicios local": one urban line (tbServUrb) of the service shown in the
// services form, checked by the server ("PA_GRABA_SERV_URB_ERROR") before it is posted into the
// table; the customer's habitual addresses searched, loaded and saved; the line's detail and
// proof-of-delivery addresses, opened in the system's browser.
class TfEdDetServUrb : public TfEdDetBase {
    Q_OBJECT

public:
    static constexpr auto Paginas = u"pcServUrb";
    static constexpr auto General = u"tsGeneral";
    static constexpr auto DatosEntrega = u"tsDatosEntrega";
    static constexpr auto Empresa = u"cdbeEmpresa";
    static constexpr auto Poblacion = u"cdbePob";
    static constexpr auto Direccion = u"cdbeDir";
    static constexpr auto TipoVia = u"cdbeTipoVia";
    static constexpr auto Numero = u"cdbeNum";
    static constexpr auto Piso = u"cdbePiso";
    static constexpr auto CodPostal = u"cdbeCP";
    static constexpr auto PersContacto = u"cdbePersContacto";
    static constexpr auto Telefono = u"cdbeTlf";
    static constexpr auto Kms = u"cdbeKms";
    static constexpr auto CodRep = u"bebdCodRep";
    static constexpr auto NomRep = u"edNomRep";
    static constexpr auto Obs = u"mdbObs";
    static constexpr auto ObsInci = u"mdbObsInci";
    static constexpr auto Estado = u"cdbeEstado";
    static constexpr auto NomEntr = u"cdbeNomEntr";
    static constexpr auto DniEntr = u"cdbeDNIEntr";
    static constexpr auto FecEntr = u"cdbdeFecEntr";
    static constexpr auto HoraEntr = u"teBDHoraEntr";
    static constexpr auto ObsEntr = u"cdbeObsEntr";
    static constexpr auto URLDetalle = u"edURLDetalle";
    static constexpr auto CopiarURL = u"bCopiarURL";
    static constexpr auto IrURL = u"bIrURL";
    static constexpr auto VerPOD = u"tbtnVerPOD";
    static constexpr auto Comprobante = u"lbComprobante";
    static constexpr auto Procedimiento = u"PA_GRABA_SERV_URB_ERROR";
    static constexpr auto PlantillaDetalle = u"URLDetServUrb";
    static constexpr auto PlantillaPOD = u"URLPODServUrb";

    explicit TfEdDetServUrb(QWidget* parent = nullptr);
    ~TfEdDetServUrb() override;

    bool InsertServ() const { return m_insertServ; }
    void setInsertServ(bool inserta) { m_insertServ = inserta; }

    // The server checks the line first; a refused line stays in edit with the refusal's text.
    bool GrabaRegistro() override;

    void FiltraDireccionesCliente();
    void FiltraDireccionesReferencia(const QString& referencia);
    void BuscaDireccionHabitual();
    void CargaDireccionHabitual();
    void GrabaDireccionHabitual();
    void MuestraURLs();
    void CopiaURL();
    void IrAURL();
    void VerComprobante();

    // The proof-of-delivery address last built (empty without a template).
    const QString& DireccionPOD() const { return m_direccionPOD; }
    QTabWidget* pcServUrb() const { return m_paginas; }
    widgets::ButtonEdit* cdbeEmpresa() const { return m_empresa; }
    widgets::TextEdit* edURLDetalle() const { return m_urlDetalle; }

protected:
    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void CargaAyudasTeclado() override;
    bool TeclaPrevia(const QKeyEvent& tecla) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void filtraDirecciones(const QString& filtro);
    bool datosEntregaVisible() const;
    dataset::MemTable& direcciones() const;

    bool m_insertServ = false;
    bool m_plantillasPendientes = true;
    // Built once since the window was shown, for m_ultimoGuid and m_ultimaFecha.
    bool m_direccionesHechas = false;
    QString m_ultimoGuid;
    QString m_ultimaFecha;
    QString m_plantillaDetalle;
    QString m_plantillaPOD;
    QString m_direccionPOD;

    QTabWidget* m_paginas = nullptr;
    QWidget* m_general = nullptr;
    QWidget* m_datosEntrega = nullptr;
    widgets::ButtonEdit* m_empresa = nullptr;
    widgets::CurrencyEdit* m_kms = nullptr;
    widgets::ButtonEdit* m_codRep = nullptr;
    widgets::TextEdit* m_nomRep = nullptr;
    widgets::Memo* m_obs = nullptr;
    widgets::Memo* m_obsInci = nullptr;
    widgets::TextEdit* m_urlDetalle = nullptr;
    QPushButton* m_copiarURL = nullptr;
    QPushButton* m_irURL = nullptr;
    QAction* m_verPOD = nullptr;
    QLabel* m_comprobante = nullptr;
};
