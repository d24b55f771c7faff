#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

#include <functional>

class CampoCodigo;
class QCheckBox;
class QLabel;

namespace widgets {
class DataSource;
class ImageComboBox;
class TimeEdit;
} // namespace widgets

namespace facturacion {

class AlbaranMostrado;

// A data page of a national or international note: one panel, enabled while editing, whose
// contents a local note (sub-number "000") hides. Its fields are the panel's controls under their
// system names, bound to the note's columns.
class PaginaDatosNota : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    struct Contexto {
        widgets::DataSource& fuente;
        std::function<QString()> subalbaran;
    };

    void Crea(ComandosFormulario& comandos) override;
    void HabilitaBotones() override;
    void ReglasTrasMostrar() override { HabilitaBotones(); }
    QWidget* Panel() const { return m_panel; }

protected:
    PaginaDatosNota(const QString& nombre, const QString& caption, const QString& panel, ContextoPagina<AlbaranMostrado>& contexto,
                    Contexto propio, QWidget* padre);
    // A code box of the panel, bound to its field in the create step. Its ellipsis stays disabled
    // until its lookup is connected (CodigosAlbaran).
    CampoCodigo* campoCodigo(const QString& sufijo, const QString& caption, const QString& campo);
    AlbaranMostrado& albaran() const { return m_albaran; }
    Contexto& contextoDatos() { return m_c; }

private:
    AlbaranMostrado& m_albaran;
    Contexto m_c;
    QWidget* m_panel = nullptr;
    QList<std::pair<CampoCodigo*, QString>> m_enlaces;
};

// "Datos del albarán": packages, weights and sizes, amounts, carriage and customs charges, the
// agreed time window or the time band, the flags, the remarks and the country. Weights, sizes and
// amounts are shown and typed as numbers of the session's locale; the base and the total are
// shown only.
class PaginaDatosAlbaran : public PaginaDatosNota {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDatosAlbaran";
    static constexpr auto NombrePanel = u"pnAlbaranDatosPosEnabled";
    static constexpr auto Horario = u"chbHorario";
    static constexpr auto Observaciones = u"mdbObs";

    PaginaDatosAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    // The flags' boxes, in the order the user reaches them.
    static const QStringList& Marcas();
    // The weights and sizes, and the amounts in the session's currency.
    static const QStringList& Pesos();
    static const QStringList& Importes();

    // HabilitaHorario: what the note's article allows (the articles lookup, opened when closed),
    // then the time window or the band enabled by it and by the box "Horario concertado", the
    // values the disabled ones drop while editing, and the box checked when both times are set.
    void HabilitaHorario();
    // chbHorarioClick: the same rule for the box's new state.
    void HorarioPulsado();
    // HabilitaPais: the country is typed only for an international article (I_TIPO 4).
    void HabilitaPais();

    CampoCodigo* Pais = nullptr;
    QCheckBox* chbHorario = nullptr;
    widgets::ImageComboBox* icbdbFranjaHoraria = nullptr;
    QLabel* EtiquetaObservaciones = nullptr;

private:
    void aplicaHorario(bool horario, bool franja);
};

// "Datos adicionales": the route departure and the custom fields, their captions the session's.
class PaginaDatosAdicionales : public PaginaDatosNota {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsDatosAdicionales";
    static constexpr auto NombrePanel = u"pnDatosAdicPosEnabled";

    PaginaDatosAdicionales(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre = nullptr);

    CampoCodigo* SalidaRuta = nullptr;
    // lbCampo1 … lbCampo4 and the box chbdbCampo5.
    QList<QWidget*> TitulosCampos() const;
};

} // namespace facturacion
