#include "shipments/form/TfEditorPOD.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/widgets/FileDialog.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

TfEditorPOD::TfEditorPOD(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEditorPOD"_s);
    setWindowTitle(u"Editor de comprobante"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(800, 600);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* barra = new QToolBar(contenido);
    barra->setObjectName(u"barEditorPOD"_s);
    bbtnCargarComp = barra->addAction(u"Cargar imagen"_s);
    bbtnCargarComp->setObjectName(u"bbtnCargarComp"_s);
    columna->addWidget(barra);
    lbArea = new QLabel(u"Selecciona el área correspondiente al comprobante"_s, contenido);
    lbArea->setObjectName(u"lbArea"_s);
    columna->addWidget(lbArea);
    sbxImagen = new QScrollArea(contenido);
    sbxImagen->setObjectName(u"sbxImagen"_s);
    // The control keeps the image's size, so its positions are image pixels.
    imgSelector = new QLabel;
    imgSelector->setObjectName(u"imgSelector"_s);
    imgSelector->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgSelector->setCursor(Qt::CrossCursor);
    imgSelector->installEventFilter(this);
    sbxImagen->setWidget(imgSelector);
    sbxImagen->setWidgetResizable(false);
    columna->addWidget(sbxImagen, 1);

    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);

    connect(bbtnCargarComp, &QAction::triggered, this, [this] { EjecutaComando([this] { bbtnCargarCompClick(); }); });
    fEditorPOD = this;
}

TfEditorPOD::~TfEditorPOD()
{
    if (fEditorPOD == this)
        fEditorPOD = nullptr;
}

void TfEditorPOD::FormShow()
{
    TfFormBase::FormShow();
    bAcepta->setEnabled(false);
}

QSize TfEditorPOD::TamannoAjustado(int w, int h)
{
    Q_ASSERT(w > 0 && h > 0);
    // 480 / w >= 320 / h without rounding.
    if (qint64(AnchoMaximo) * h >= qint64(AltoMaximo) * w)
        return {int(qint64(w) * AltoMaximo / h), AltoMaximo};
    return {AnchoMaximo, int(qint64(h) * AnchoMaximo / w)};
}

bool TfEditorPOD::CargaImagen(const QString& fichero)
{
    QImage imagen;
    if (!imagen.load(fichero, "JPEG"))
        return false;
    m_imagen = std::move(imagen);
    // The moving point stays, (0, 0) until the first drag: the first image is selected whole.
    m_p1 = QPoint(m_imagen.width(), m_imagen.height());
    m_arrastrando = false;
    imgSelector->setFixedSize(m_imagen.size());
    Redibuja();
    ActualizaAceptar();
    return true;
}

void TfEditorPOD::bbtnCargarCompClick()
{
    const QString fichero = widgets::FileDialog::open(this, QString(), u"JPEG (*.jpeg *.jpg)"_s);
    if (fichero.isEmpty())
        return;
    if (!CargaImagen(fichero))
        MuestraMensaje(rsgError, rsImagenNoJpg, MB_ICONINFORMATION, MB_OK);
}

QRect TfEditorPOD::Seleccion() const
{
    return {QPoint(std::min(m_p1.x(), m_p2.x()), std::min(m_p1.y(), m_p2.y())),
            QSize(std::abs(m_p2.x() - m_p1.x()), std::abs(m_p2.y() - m_p1.y()))};
}

// A selection of no width or height cannot be fitted: Aceptar waits for one of at least 1 × 1.
void TfEditorPOD::ActualizaAceptar()
{
    const QRect s = Seleccion();
    bAcepta->setEnabled(!m_imagen.isNull() && s.width() >= 1 && s.height() >= 1);
}

bool TfEditorPOD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != imgSelector || m_imagen.isNull())
        return TfFormBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_arrastrando = true;
        m_p1 = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    case QEvent::MouseMove:
        if (m_arrastrando) {
            m_p2 = static_cast<QMouseEvent*>(event)->position().toPoint();
            Redibuja();
            ActualizaAceptar();
        }
        return true;
    case QEvent::MouseButtonRelease:
        m_arrastrando = false;
        ActualizaAceptar();
        return true;
    default:
        return TfFormBase::eventFilter(watched, event);
    }
}

void TfEditorPOD::Redibuja()
{
    QImage lienzo = m_imagen.convertToFormat(QImage::Format_RGB888);
    QPainter pintor(&lienzo);
    pintor.setPen(QPen(Qt::black, 1, Qt::DotLine));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRect(m_p1, m_p2).normalized());
    pintor.end();
    imgSelector->setPixmap(QPixmap::fromImage(lienzo));
}

QImage TfEditorPOD::Comprobante() const
{
    const QRect s = Seleccion();
    QImage corte(s.size(), QImage::Format_RGB888);
    corte.fill(Qt::white);
    QPainter pintor(&corte);
    pintor.drawImage(-s.topLeft(), m_imagen);
    pintor.end();
    return corte.scaled(TamannoAjustado(s.width(), s.height()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TfEditorPOD::GrabaComprobante()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Comprobante().save(&buffer, "JPEG");
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    int codigo = 0;
    fClientDataModule->ServicioMantenimientos()->GrabaImgComprobante(m_ageCargo, m_ageOri, m_albaran, bytes, SesionActiva.CodUsuario,
                                                                     codigo);
    const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "GrabaImgComprobante", "intCodErrorOut", codigo);
    MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
}

void TfEditorPOD::done(int result)
{
    if (result == QDialog::Accepted) {
        // Only an enabled Aceptar gets here with a selection to fit.
        if (!bAcepta->isEnabled())
            return;
        EjecutaComando([this] { GrabaComprobante(); });
    } else if (MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES) {
        return;
    }
    TfFormBase::done(result);
}
