/*
 * Shows one error line in a fixed-size modal window. The two free functions create the window,
 * fill in its data and run it; FormShow then picks the text, measures it, and sizes and places the
 * window. The data must therefore be set before exec. fEnvError points to the window built last
 * and returns to null when that window is destroyed.
 */
#include "shipments/routines/TfEnvError.h"

#include "framework/forms/FormStatusBar.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

TfEnvError::TfEnvError(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvError"_s);
    setWindowTitle(u"Error: Pulse Esc para continuar"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* contenido = new QWidget(this);
    auto* fila = new QHBoxLayout(contenido);
    lbError = new QLabel(contenido);
    lbError->setObjectName(u"lbError"_s);
    // The window's width follows the text, up to a bound: a longer text is cut, not wrapped.
    lbError->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(lbError);
    setContenido(contenido);
    fEnvError = this;
}

TfEnvError::~TfEnvError()
{
    // Compared first, so that destroying an older window leaves the pointer to a newer one alone.
    if (fEnvError == this)
        fEnvError = nullptr;
}

void TfEnvError::FormShow()
{
    TfFormBase::FormShow();
    // An empty own text counts as none and falls back to the operation's text.
    lbError->setText(m_texto.isEmpty() ? TextoErrorVentana(m_operacion, m_error, m_opcionError) : m_texto);
    sbBase()->setVisible(false);
    // Measured after the text is set. With a title width of 320, a text of 100 pixels gives 320,
    // one of 500 gives 570 and one of 900 gives 800.
    const int ancho = std::max(std::min(lbError->fontMetrics().horizontalAdvance(lbError->text()) + MargenAncho, AnchoMaximo), AnchoTitulo());
    // The text's line with room above and below it, not a bare strip.
    const int alto = std::max(sizeHint().height(), 4 * lbError->fontMetrics().lineSpacing());
    setFixedSize(ancho, alto);
    // Over the window the scan came from (the active one when the window has no owner).
    const QWidget* sobre = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    // The active window may be this one, which would centre it on itself; the screen is used
    // instead.
    if (sobre == this)
        sobre = nullptr;
    QRect area = sobre ? sobre->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - QPoint(ancho / 2, alto / 2));
}

int TfEnvError::AnchoTitulo() const
{
    const QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    // The wider of the two fonts counts, and the cap keeps this minimum from exceeding
    // AnchoMaximo.
    const int titulo = std::max(QFontMetrics(fuente).horizontalAdvance(windowTitle()), fontMetrics().horizontalAdvance(windowTitle()));
    return std::min(titulo + MargenTitulo, AnchoMaximo);
}

void MuestraEnvError(TOperacionEnvError operacion, int error, int opcionError, const QString& nomMenu, const QString& captionMenu)
{
    const std::unique_ptr<TfEnvError> ventana(TfFormBase::Nuevo<TfEnvError>());
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    ventana->setError(error);
    ventana->setOpcionError(opcionError);
    ventana->setOperacion(operacion);
    ventana->exec();
}

void MuestraEnvErrorTexto(const QString& texto, const QString& nomMenu, const QString& captionMenu)
{
    const std::unique_ptr<TfEnvError> ventana(TfFormBase::Nuevo<TfEnvError>());
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    ventana->setTexto(texto);
    ventana->exec();
}
