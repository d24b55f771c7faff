#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class RecogidaMostrada;
class TfFormBase;

namespace widgets {
class TextEdit;
}

// The pickup form's header ("pnRecogidaCodigo"): the code edit, which pads a typed code to ten
// digits as it is left (clearing the form when the code changed) and loads it by Enter, the search
// and refresh buttons and the indicators of a pickup pending validation, of a schedule changed and
// of a change the sender asked for.
class CabeceraRecogida : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"pnRecogidaCodigo";
    static constexpr auto Codigo = u"meCod";
    static constexpr auto Buscar = u"bBuscarRecogida";
    static constexpr auto RefrescaTodo = u"bRefrescaTodo";
    static constexpr auto PendValidar = u"lbRecPendValidar";
    static constexpr auto HorarioMod = u"lbHorarioMod";
    static constexpr auto BotonHorarioMod = u"bHorarioMod";
    static constexpr auto ModDestinatario = u"lbModDestinatario";
    // The colour of a pickup pending validation's code (red 255, green 90, blue 0).
    static constexpr unsigned ColorPendienteValidar = 23295;

    struct Contexto {
        // Enter on a code: the pickup loaded.
        std::function<void(const QString& codigo)> carga;
        // Enter on an empty code, or +: a new pickup on the pickup tab.
        std::function<void()> nuevo;
        // F3: the search button pressed.
        std::function<void()> busca;
        // A changed code left: the form cleared.
        std::function<void()> vacia;
    };

    CabeceraRecogida(TfFormBase& ventana, RecogidaMostrada& recogida, Contexto contexto, QWidget* padre = nullptr);

    widgets::TextEdit* meCod = nullptr;
    QPushButton* bBuscarRecogida = nullptr;
    QPushButton* bRefrescaTodo = nullptr;
    QLabel* lbRecPendValidar = nullptr;
    QLabel* lbHorarioMod = nullptr;
    QPushButton* bHorarioMod = nullptr;
    QLabel* lbModDestinatario = nullptr;

    // The code typed, trimmed.
    QString CodigoEscrito() const;
    // The shown pickup's code, or empty.
    void MuestraCodigo();
    // The code in colour 23295 with "Pendiente de validar" for a pickup not validated.
    void MuestraPendienteValidar();
    // The kind of change the sender asked for ("Cambio de fecha", "Cambio de dirección",
    // "Cambio direc./fecha") with the code and the label in blue; the Tralvo row has none.
    void MuestraModificacionRemitente();
    // "Horario modificado" and its button in blue for a pickup whose schedule changed.
    void MuestraHorarioModificado();
    // The exit of the code edit: padded to ten digits; a changed code clears the form.
    void meCodExit();

    // The label of the sender's change for a row, or none when it changes nothing.
    static std::optional<QString> TextoModificacion(bool nuevaFecha, bool nuevaDireccion);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool meCodKeyDown(const QKeyEvent& key);

    TfFormBase& m_ventana;
    RecogidaMostrada& m_recogida;
    Contexto m_contexto;
};
