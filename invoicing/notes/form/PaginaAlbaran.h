#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

#include <functional>

class CampoCodigo;
class QLabel;
class QLineEdit;

namespace widgets {
class ButtonEdit;
class DataSource;
class DateEdit;
class ImageComboBox;
class TextEdit;
} // namespace widgets

namespace facturacion {

class AlbaranMostrado;

// "&Albarán": the note's toolbar, its header panel (date, customer, department, transit, article,
// route, courier, reference, e-mail, mobile, contact) and the sender's and recipient's panels under
// their title strips, each with its address boxes and its branch. Its rules decide the
// toolbar by the editing state, the rights and the kind of note (sub-number "000": local), and
// enable the header and address panels while editing.
class PaginaAlbaran : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsAlbaran";
    static constexpr auto Barra = u"tbarAlbaran";
    static constexpr auto Nuevo = u"tbtnNuevo";
    static constexpr auto NuevoUrbano = u"tbtnNuevoUrbano";
    static constexpr auto Editar = u"tbtnEditar";
    static constexpr auto Borrar = u"tbtnBorrar";
    static constexpr auto ImprEtiqueta = u"tbtnImprEtiqueta";
    static constexpr auto ImprAlbaran = u"tbtnImprAlbaran";
    static constexpr auto SeparadorGrabar = u"-sepGrabar";
    static constexpr auto Grabar = u"tbtnGrabar";
    static constexpr auto GrabarImpr = u"tbtnGrabarImpr";
    static constexpr auto Cancelar = u"tbtnCancelar";
    static constexpr auto AvisosRem = u"tbtnAvisosRem";
    static constexpr auto AvisosDes = u"tbtnAvisosDes";
    static constexpr auto PanelFecha = u"pnAlbaranFecha";
    static constexpr auto PanelOri = u"pnAlbaranOri";
    static constexpr auto TituloOrigen = u"pbxAlbaranOrigen";
    static constexpr auto TituloDestino = u"pbxAlbaranDestino";
    static constexpr auto Transito = u"icbdbTransito";
    static constexpr auto CajaFecha = u"cdbdeFecha";
    static constexpr auto CajaReferencia = u"cdbeRef";
    static constexpr auto CajaEmail = u"cdbeEmail";
    static constexpr auto CajaMovil = u"cdbeTlfMovil";
    static constexpr auto CajaContacto = u"cdbePersContacto";
    // The two sides' panels inside pnAlbaranOri; their boxes are "…Ori" and "…Des" (bebdNomOri,
    // cdbeTlfOri, bebdCPOri, bebdPobOri, cdbeTipoViaOri, bebdDirOri, cdbeNumOri, cdbePisoOri, the
    // hidden town code edCodPobOri, the branch bebdCodAgeOri) in a panel named after the side's
    // with "Datos".
    static constexpr auto PanelOrigen = u"pnAlbaranOrigen";
    static constexpr auto PanelDestino = u"pnAlbaranDestino";
    static constexpr auto BotonAvisosRem = u"bAvisosRem";
    static constexpr auto BotonAvisosDes = u"bAvisosDes";
    // The hint of the print buttons, which print nothing yet.
    static constexpr auto SinImpresion = u" (todavía no imprime nada)";
    // The hint of the notices buttons, whose dialogs are not there yet.
    static constexpr auto SinAvisos = u" (todavía no se pueden editar)";

    // The form's commands the toolbar runs, and the sub-number box the kind of note is read from.
    struct Contexto {
        widgets::DataSource& fuente;
        std::function<QString()> subalbaran;
        std::function<void(bool local)> nuevo;
        std::function<void()> editar;
        std::function<void()> borrar;
        std::function<void()> grabar;
        std::function<void()> cancelar;
    };

    PaginaAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);
    ~PaginaAlbaran() override;

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void ReglasTrasMostrar() override { HabilitaBotones(); }
    QStringList BotonesReglas() const override;

    widgets::DateEdit* Fecha = nullptr;
    // The reference's caption, which the session's captions rename.
    QLabel* EtiquetaReferencia = nullptr;
    // The header's code boxes and the two branches.
    CampoCodigo* Cliente = nullptr;
    CampoCodigo* Departamento = nullptr;
    CampoCodigo* Articulo = nullptr;
    CampoCodigo* Repartidor = nullptr;
    CampoCodigo* Ruta = nullptr;
    CampoCodigo* AgenciaOrigen = nullptr;
    CampoCodigo* AgenciaDestino = nullptr;
    widgets::ImageComboBox* icbdbTransito = nullptr;
    QList<CampoCodigo*> Campos() const;
    // The address boxes of a side, which the address entry drives.
    struct CajasLado {
        widgets::ButtonEdit* nombre = nullptr;
        widgets::ButtonEdit* poblacion = nullptr;
        widgets::ButtonEdit* direccion = nullptr;
        widgets::ButtonEdit* codPostal = nullptr;
        QLineEdit* numero = nullptr;
        QLineEdit* codPoblacion = nullptr;
    };
    CajasLado Remitente;
    CajasLado Destinatario;
    // The sender's (or the recipient's) name box.
    QWidget* CajaNombre(bool destino) const;

private:
    QWidget* panelLado(QWidget& padre, bool destino);

    AlbaranMostrado& m_albaran;
    Contexto m_c;
    QList<std::pair<widgets::TextEdit*, QString>> m_enlaces;
};

} // namespace facturacion
