#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QWidget;
class TfFormBase;

// The scan field of a scanning window: one shipment or label per Enter. The edit takes the mask;
// Enter runs the reading through the command helper; a code other than 0 (or a failure) plays the
// error sound and, while the error box is checked, shows the window's error window; 0 plays the
// OK sound. Then the edits to clear are emptied and the focus goes back to the first control to
// read, whatever happened, so that the next code can be keyed at once. Up and Down move between
// controls. The form owns it; UI thread only.
class CampoLectura : public QObject {
public:
    // The code the reading gave, or none when it did not run (a missing entry it said itself):
    // then nothing is played, cleared or refocused.
    using Lectura = std::function<std::optional<int>()>;
    using VentanaError = std::function<void(int codigo)>;

    CampoLectura(TfFormBase& form, QLineEdit& edit, const QString& mascara);

    void setLectura(Lectura lectura) { m_lectura = std::move(lectura); }
    // Shown while mostrar is checked (always without a box).
    void setVentanaError(VentanaError ventana, QAbstractButton* mostrar = nullptr);
    // Runs after a good reading's sound, before the edits are cleared (what the reading offers next).
    void setTrasExito(std::function<void()> paso) { m_trasExito = std::move(paso); }
    // Off for a reading that sounds by itself.
    void setSonidos(bool sonidos) { m_sonidos = sonidos; }
    // Emptied after each reading (the scan field alone unless set).
    void setLimpia(const QList<QLineEdit*>& edits);
    // Focused after each reading (the scan field unless set).
    void setFoco(QWidget* foco) { m_foco = foco; }
    // Enter first moves the focus on to the next control (what leaving the field does runs), then
    // reads.
    void setAvanzaAntes(bool avanza) { m_avanzaAntes = avanza; }

    // Enter in the field.
    void Lee();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    TfFormBase& m_form;
    QLineEdit& m_edit;
    Lectura m_lectura;
    VentanaError m_ventana;
    std::function<void()> m_trasExito;
    QPointer<QAbstractButton> m_mostrar;
    bool m_conCasilla = false;
    bool m_sonidos = true;
    bool m_avanzaAntes = false;
    QList<QPointer<QLineEdit>> m_limpia;
    QPointer<QWidget> m_foco;
};
