/*
 * Lets the user load a JPEG, drag a rectangle over it and store that part as the record's proof.
 * CargaImagen and the mouse events set two corner points, from which Seleccion derives the
 * rectangle; Redibuja shows it and ActualizaAceptar decides whether it can be accepted. On
 * acceptance, done calls GrabaComprobante, which cuts, scales and encodes the selection and hands
 * the bytes to the entity's graba function.
 */
#include "framework/forms/TfEditorPODBase.h"

#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/widgets/FileDialog.h"
#include "service/ErrorText.h"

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
#include <utility>

using namespace Qt::Literals::StringLiterals;

TfEditorPODBase::TfEditorPODBase(EntidadComprobante entidad, QWidget* parent) : TfFormBase(parent), m_entidad(std::move(entidad))
{
    // Checks the member, as the parameter has already been moved from. The frame is needed for
    // scaling, and metodo and graba are used without further checks when storing.
    Q_ASSERT(m_entidad.tamannoMaximo.width() > 0 && m_entidad.tamannoMaximo.height() > 0 && m_entidad.metodo && m_entidad.graba);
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
    // A plain QLabel has no signals for dragging, so its mouse events are taken in eventFilter.
    imgSelector->installEventFilter(this);
    sbxImagen->setWidget(imgSelector);
    // The label must keep its own size: if the scroll area stretched it, the positions would no
    // longer be tied to the image.
    sbxImagen->setWidgetResizable(false);
    columna->addWidget(sbxImagen, 1);

    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);

    connect(bbtnCargarComp, &QAction::triggered, this, [this] { EjecutaComando([this] { bbtnCargarCompClick(); }); });
}

void TfEditorPODBase::FormShow()
{
    TfFormBase::FormShow();
    // There is nothing to store until an image is loaded; ActualizaAceptar enables the button from
    // then on.
    bAcepta->setEnabled(false);
}

// Fits w × h into the frame with its proportions kept, enlarging small cuts too. For a 400 × 300
// frame, a 200 × 100 cut gives 40000 against 60000, so the width is the limit and the result is
// 400 × 200. A 100 × 300 cut gives 120000 against 30000, so the height is the limit and the result
// is 100 × 300.
QSize TfEditorPODBase::TamannoAjustado(int w, int h) const
{
    Q_ASSERT(w > 0 && h > 0);
    // The 64-bit type keeps the products below from overflowing an int.
    const qint64 ancho = m_entidad.tamannoMaximo.width();
    const qint64 alto = m_entidad.tamannoMaximo.height();
    // ancho / w >= alto / h without rounding.
    if (ancho * h >= alto * w)
        return {int(w * alto / h), int(alto)};
    return {int(ancho), int(h * ancho / w)};
}

bool TfEditorPODBase::CargaImagen(const QString& fichero)
{
    // Loaded into a local first, so a file that fails leaves the current image and selection in
    // place.
    QImage imagen;
    if (!imagen.load(fichero, "JPEG"))
        return false;
    m_imagen = std::move(imagen);
    // Both corners anew, so that every image loaded is selected whole until a drag.
    m_p1 = QPoint(m_imagen.width(), m_imagen.height());
    m_p2 = QPoint();
    m_arrastrando = false;
    imgSelector->setFixedSize(m_imagen.size());
    Redibuja();
    ActualizaAceptar();
    return true;
}

void TfEditorPODBase::bbtnCargarCompClick()
{
    const QString fichero = widgets::FileDialog::open(this, QString(), u"JPEG (*.jpeg *.jpg)"_s);
    if (fichero.isEmpty())
        return;
    if (!CargaImagen(fichero))
        MuestraMensaje(rsgError, rsImagenNoJpg, MB_ICONINFORMATION, MB_OK);
}

// The size is the plain difference of the corners: a drag from (50, 40) to (10, 20) gives the top
// left (10, 20) and a size of 40 × 20.
QRect TfEditorPODBase::Seleccion() const
{
    return {QPoint(std::min(m_p1.x(), m_p2.x()), std::min(m_p1.y(), m_p2.y())),
            QSize(std::abs(m_p2.x() - m_p1.x()), std::abs(m_p2.y() - m_p1.y()))};
}

// A selection of no width or height cannot be fitted: Aceptar waits for one of at least 1 × 1.
void TfEditorPODBase::ActualizaAceptar()
{
    const QRect s = Seleccion();
    bAcepta->setEnabled(!m_imagen.isNull() && s.width() >= 1 && s.height() >= 1);
}

bool TfEditorPODBase::eventFilter(QObject* watched, QEvent* event)
{
    // Until an image is loaded there is nothing to select, so the label's events get the base
    // treatment.
    if (watched != imgSelector || m_imagen.isNull())
        return TfFormBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_arrastrando = true;
        m_p1 = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    case QEvent::MouseMove:
        // Only a drag begun with a press on the label moves the second corner. Returning true
        // keeps the handled mouse events from reaching the label.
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

void TfEditorPODBase::Redibuja()
{
    // The rectangle is drawn on a separate image, so m_imagen stays unmarked for the next redraw
    // and for the stored cut.
    QImage lienzo = m_imagen.convertToFormat(QImage::Format_RGB888);
    QPainter pintor(&lienzo);
    pintor.setPen(QPen(Qt::black, 1, Qt::DotLine));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRect(QRect(m_p1, m_p2).normalized());
    pintor.end();
    imgSelector->setPixmap(QPixmap::fromImage(lienzo));
}

QImage TfEditorPODBase::Comprobante() const
{
    const QRect s = Seleccion();
    QImage corte(s.size(), QImage::Format_RGB888);
    // A drag can end outside the label, so the selection may reach beyond the image; those parts
    // stay white.
    corte.fill(Qt::white);
    QPainter pintor(&corte);
    // The image is shifted so that the selection's corner falls on (0, 0): for a selection at (30,
    // 20) it is drawn at (-30, -20).
    pintor.drawImage(-s.topLeft(), m_imagen);
    pintor.end();
    // TamannoAjustado has already kept the proportions, so the scaling can take its size exactly.
    return corte.scaled(TamannoAjustado(s.width(), s.height()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TfEditorPODBase::GrabaComprobante()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Comprobante().save(&buffer, "JPEG");
    // The returned code selects the text shown to the user, so success and failure are reported in
    // the same way.
    const int codigo = m_entidad.graba(bytes);
    const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", m_entidad.metodo, "intCodErrorOut", codigo);
    MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
}

void TfEditorPODBase::done(int result)
{
    if (result == QDialog::Accepted) {
        // Only an enabled Aceptar gets here with a selection to fit.
        if (!bAcepta->isEnabled())
            return;
        // Storing comes before the base call, so the proof is cut while the dialog is still open.
        EjecutaComando([this] { GrabaComprobante(); });
    } else if (MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES) {
        // Any answer but yes skips the base call, which keeps the dialog open with its selection.
        return;
    }
    TfFormBase::done(result);
}
