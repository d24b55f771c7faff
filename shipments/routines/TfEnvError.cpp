#include "shipments/routines/TfEnvError.h"

#include "framework/forms/FormStatusBar.h"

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
    if (fEnvError == this)
        fEnvError = nullptr;
}

void TfEnvError::FormShow()
{
    TfFormBase::FormShow();
    lbError->setText(m_texto.isEmpty() ? TextoErrorVentana(m_operacion, m_error, m_opcionError) : m_texto);
    sbBase()->setVisible(false);
    const int ancho = std::min(lbError->fontMetrics().horizontalAdvance(lbError->text()) + MargenAncho, AnchoMaximo);
    setFixedSize(ancho, sizeHint().height());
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
