#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class ComandosFormulario;
class QKeyEvent;
class QPushButton;
class RecFijaMostrada;
class TfFormBase;

namespace widgets {
class TextEdit;
}

// The standing pickups form's code panel ("pnCodigo"): the code edit, padded to ten digits as it
// is left (closing the row shown when the code changed) and loaded by Enter, "Buscar recogida
// fija" (F3) and "Refrescar todo". Enabled while browsing.
class PanelCodigoRecFija : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"pnCodigo";
    static constexpr auto Codigo = u"meCod";
    static constexpr auto Buscar = u"bBuscarRecFija";
    static constexpr auto RefrescarTodo = u"bRefrescarTodo";

    struct Contexto {
        // Enter: the trimmed code loaded.
        std::function<void(const QString& codigo)> carga;
        // "Buscar recogida fija".
        std::function<void()> busca;
        // A changed code left: the row closed and the descriptions cleared.
        std::function<void()> cierra;
    };

    PanelCodigoRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, Contexto contexto, QWidget* padre = nullptr);

    // The commands of its buttons, and its enabling by the editing state.
    void Crea(ComandosFormulario& comandos);

    widgets::TextEdit* meCod = nullptr;
    QPushButton* bBuscarRecFija = nullptr;
    QPushButton* bRefrescarTodo = nullptr;

    QString CodigoEscrito() const;
    // The shown row's code, or empty.
    void MuestraCodigo();
    void meCodExit();
    // "Refrescar todo": the typed code loaded again, the focus back on the code.
    void RefrescaTodo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool meCodKeyDown(const QKeyEvent& key);
    void sigueEdicion();

    TfFormBase& m_ventana;
    RecFijaMostrada& m_recfija;
    Contexto m_contexto;
};
