#pragma once

#include "framework/forms/TfFormBase.h"
#include "platform/core/Registry.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>

class QFrame;
class QListWidget;

namespace widgets {
class PaintBox;
}

// The window switcher of Ctrl+Tab: a borderless list of the visible windows, most recently
// activated first. Each further Tab while Ctrl is held selects the next one; releasing Ctrl closes
// it, and the opener brings the selected window to the front.
class TfConmutaForm : public TfFormBase {
    Q_OBJECT

public:
    explicit TfConmutaForm(QWidget* parent = nullptr);
    ~TfConmutaForm() override;

    // The window of the selected item, or null.
    QWidget* FormularioElegido() const;

    widgets::PaintBox* pbxTitulo = nullptr;
    QFrame* lbFondo = nullptr;
    QListWidget* lvForms = nullptr;
    QList<QPixmap> imlstTitulo;

protected:
    void FormCreate() override;
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool teclaPulsada(const QKeyEvent& key);
    bool teclaSoltada(const QKeyEvent& key);

    QList<QPointer<QWidget>> m_formularios;
};

// The switcher while it is open.
inline TfConmutaForm* fConmutaForm = nullptr;

// The application's windows, the most recently activated first (then those never activated, in
// the application's order). Activations are followed from the first registration on.
QWidgetList FormulariosPorActivacion();

// MuestraConmutaForm: shows the switcher modally and brings the chosen window to the front.
void MuestraConmutaForm();

// Registers the switcher as the keyboard handler's ConmutadorVentanas* and starts following window
// activations.
[[nodiscard]] core::Registration RegistraConmutaForm();
