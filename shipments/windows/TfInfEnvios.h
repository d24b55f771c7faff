#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfInfBase.h"
#include "shipments/windows/FiltroInfEnvios.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class RejillaCondiciones;

namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
class DateEdit;
} // namespace widgets

// How the main window opens the shipment report: from its menu entry, or from the
// undelivered-shipments alert, which presets the filters.
enum class TInfEnvModoApertura { iemaNormal, iemaAlertaEnvNoEntr };

template <>
struct NombresEnum<TInfEnvModoApertura> {
    static constexpr std::array<QStringView, 2> nombres{u"iemaNormal", u"iemaAlertaEnvNoEntr"};
};

namespace props {
inline constexpr Propiedad<TInfEnvModoApertura> ModoAperturaInfEnvios{u"ModoApertura"};
} // namespace props

// "Informe de envíos": the general shipment query. The filter panel's controls become one query
// fragment (FiltroInfEnvios) sent as "AddSQL" of tbInfEnvios; from the rows the user opens a
// shipment, prints the report or records one action on every listed shipment.
class TfInfEnvios : public TfInfBase {
    Q_OBJECT

public:
    explicit TfInfEnvios(QWidget* parent = nullptr);
    ~TfInfEnvios() override;

    TInfEnvModoApertura ModoApertura() const { return m_modo; }
    void setModoApertura(TInfEnvModoApertura modo) { m_modo = modo; }

    // The filter as the controls leave it.
    FiltroInfEnvios Filtro() const;
    // The fragment of the last successful application.
    const QString& Consulta() const { return m_consulta; }
    // The three texts the print shows: the date kind's caption, "Desde" and "Hasta".
    const QStringList& TextosImpresion() const { return m_textosImpresion; }

    void bbtnAplicarFiltroClick() override;
    void bbtnImprimirClick() override;
    void acIrEnvioExecute();
    void bbtnGrabaActuacionMasivaClick();
    void bbtnGenerarMensajeClick();

    // The limit of the mass action: "iMaxActuInfEnv" of the administration variables, 500 when
    // it is missing or empty.
    int LimiteActuacionMasiva();
    // The XML list of the rows the grid shows ("Envios", one "Envio" a row).
    QString XMLEnvios();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    // The filter choices the user keeps: combos, boxes, the state lists' state, the code ranges.
    void RegistraPreferencias() override;

private:
    // Customers and departments: the "Todos" box and the "Desde", "Hasta", "Lista" edits and labels.
    struct Rango {
        QCheckBox* todos = nullptr;
        QLineEdit* desde = nullptr;
        QLineEdit* hasta = nullptr;
        QLineEdit* lista = nullptr;
        QList<QLabel*> etiquetas;
    };

    // The filter panel: the tabs in their order beside the date range.
    void creaFiltros();
    QFrame* creaFechas();
    void creaPestanaCargo();
    void creaPestanaDepartamentos();
    void creaPestanaEstado();
    void creaPestanasTresOpciones();
    void creaPestanaMensajes();
    void creaPestanaCamposPersonalizados();
    void creaRejilla();
    void cargaListas();
    void aplicaPerfilCliente();
    void presetsAlerta();
    void actualizaHabilitados();
    widgets::CheckList* pestanaLista(const QString& pestana, const QString& titulo, const QString& lista,
                                     const QString& caja, const QString& textoCaja);
    QComboBox* tresOpciones(QWidget* padre, const QString& nombre, const QString& titulo);
    // A code range: its "Todos" box, then the "Desde", "Hasta" and "Lista" edits under their labels.
    QGridLayout* rangoCodigos(Rango& r, QWidget* padre, const QString& sufijo);
    // A tab of boxes checked at design, or of three-way combos in a grid.
    QList<QCheckBox*> hojaCajas(const QString& nombre, const QString& titulo, const QList<std::pair<QString, QString>>& cajas);
    QWidget* hojaCombos(const QString& nombre, const QString& titulo);
    SeleccionConTodos lista(const widgets::CheckList* lista) const;
    // TfEnviosActMasiva over the listed shipments, modal.
    void AbreActuacionMasiva(const QString& xml, int filas);

    TInfEnvModoApertura m_modo = TInfEnvModoApertura::iemaNormal;
    dataset::MemTable* m_tabla = nullptr;
    QString m_consulta;
    QStringList m_textosImpresion;
    // The codes of each list's items, in the items' order.
    QHash<const widgets::CheckList*, QStringList> m_codigos;

    QTabWidget* m_pcRangoAgencias = nullptr;
    widgets::DateEdit* m_cdeDesde = nullptr;
    widgets::DateEdit* m_cdeHasta = nullptr;
    QComboBox* m_cbbFechas = nullptr;
    widgets::CheckList* m_chlbAgeCar = nullptr;
    widgets::CheckList* m_chlbAgeOri = nullptr;
    widgets::CheckList* m_chlbAgeDes = nullptr;
    widgets::CheckList* m_chlbTipoServ = nullptr;
    widgets::CheckList* m_chlbEstadoUlt = nullptr;
    widgets::CheckList* m_chlbEstadoPasado = nullptr;
    widgets::CheckList* m_chlbSalRuta = nullptr;
    widgets::CheckList* m_chlbClientesAgrupados = nullptr;
    QCheckBox* m_chbHayaPasado = nullptr;
    QCheckBox* m_chbNoHayaPasado = nullptr;
    QCheckBox* m_chbEnvio = nullptr;
    QCheckBox* m_chbRecogida = nullptr;
    QCheckBox* m_chbInterciudad = nullptr;
    QCheckBox* m_chbLocal = nullptr;
    QCheckBox* m_chbRegional = nullptr;
    QCheckBox* m_chbNacional = nullptr;
    Rango m_clientes, m_departamentos;
    QHash<QString, QComboBox*> m_combos;
    QLabel* m_lbValor = nullptr;
    RejillaCondiciones* m_grdFiltroDatos = nullptr;
};
