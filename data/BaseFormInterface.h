#pragma once

class QKeyEvent;
class QWidget;

// What the keyboard handler needs of a form derived from the base form (TfFormBase implements
// it). The handler also runs the form's actions by their objectName (acIrEnvio, acIrRecogida,
// acAjustarAncAdec, acAjustarAncAdecPivot) when they are enabled.
class BaseFormInterface {
public:
    // Moves the focus from current to the next (forward) or previous control in tab order.
    virtual void SeleccionaSiguiente(QWidget* current, bool forward, bool checkTabStop) = 0;
    // The form's key preview: a key pressed anywhere in the form, offered to the form before the
    // control with the focus gets it (a line edit keeps Ctrl+D otherwise). True: handled, the
    // control does not see it.
    virtual bool TeclaPrevia(const QKeyEvent& key) = 0;

protected:
    ~BaseFormInterface() = default;
};
