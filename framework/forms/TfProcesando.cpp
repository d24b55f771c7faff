/*
 * Drives one shared progress window for long operations on the UI thread. MuestraProcesando
 * creates or reuses it, the Avanza and Posicion routines move its bars, and CierraProcesando
 * destroys it; they reach it through fProcesando, which the constructor sets and the destructor
 * clears. Bar and label changes share one timer that limits how often events are run.
 * IndicadorProcesando offers the same routines to the data layer once RegistraProcesando has
 * registered it. EsperaHilo and ConsultaProgresoProceso serve waits on worker threads and server
 * processes.
 */
#include "framework/forms/TfProcesando.h"

#include "data/EjecutaServidor.h"
#include "data/ModuleHandlers.h"
#include "data/IndicadorProgreso.h"
#include "framework/forms/FormStatusBar.h"
#include "base/gorbvisual.h"
#include "framework/forms/MensajesProceso.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/PaintBox.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QShowEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <memory>

namespace {

// Owns the window, while fProcesando merely points at it. Resetting this pointer runs the
// destructor, which enables the other windows again.
std::unique_ptr<TfProcesando>& window()
{
    static std::unique_ptr<TfProcesando> instance;
    return instance;
}

QPixmap gears()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.drawLine(QPointF(8, 1), QPointF(8, 4));
    p.drawLine(QPointF(8, 12), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(4, 8));
    p.drawLine(QPointF(12, 8), QPointF(15, 8));
    return pixmap;
}

QLabel* label(QWidget* parent, const char* name, int top, bool bold)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(bold);
    l->setFont(font);
    // A margin of 24 on each side: 469 - 48 = 421, the same width as the bars.
    l->setGeometry(24, top, TfProcesando::Ancho - 48, 20);
    return l;
}

QProgressBar* bar(QWidget* parent, const char* name, int top)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(0, 100);
    b->setValue(0);
    b->setGeometry(24, top, 421, 17);
    return b;
}

void letPendingRun()
{
    // Clicks on bCancela are handled here while the caller's loop holds the UI thread. Other
    // handlers run too and may close the window, so the progress routines call this as their last
    // step and do not touch the window afterwards.
    QCoreApplication::processEvents();
}

// The window's changes are painted and the pending events run at most every 50 ms: a loop that
// advances the bars per table or row pays for one repaint a frame, not one a step.
constexpr qint64 intervaloRepintado = 50;

QElapsedTimer& ultimoRepintado()
{
    static QElapsedTimer timer;
    return timer;
}

void letPendingRunAtMostEachFrame()
{
    QElapsedTimer& timer = ultimoRepintado();
    // A change that comes too early is already in the widget and is painted on a later pass. With
    // steps at 0, 20 and 60 ms, events run at 0 and 60.
    if (timer.isValid() && timer.elapsed() < intervaloRepintado)
        return;
    // Restarted before the events run, so that a progress call made by one of their handlers
    // within the interval returns above and does not nest.
    timer.start();
    letPendingRun();
}

// The label step of the advance and set routines: an empty text leaves the label as it is.
bool setLabel(QLabel* label, const QString& text)
{
    if (text.isEmpty() || label->text() == text)
        return false;
    label->setText(text);
    return true;
}

bool setBar(QProgressBar* bar, int percent)
{
    // A bar shows no more than its range, as the platform's bars do.
    percent = qBound(0, percent, 100);
    if (bar->value() == percent)
        return false;
    bar->setValue(percent);
    return true;
}

int percentOf(int position, int maximum)
{
    // A bar without steps is full as soon as anything has been done.
    if (maximum < 1)
        return position > 0 ? 100 : 0;
    // Widened to 64 bits before the product, which would overflow an int from position 21474837
    // on. Position 2 of 3 gives 66; 5 of 4 gives 125, which setBar cuts to 100.
    return int(std::floor(double(qint64(position) * 100) / double(maximum)));
}

void advance(QLabel* label, QProgressBar* bar, int& position, int maximum, int steps, const QString& text)
{
    bool changed = setLabel(label, text);
    position += steps;
    // setBar stands to the left of || because the operator stops at a true left side: the other
    // way round, a changed label would leave the bar unmoved.
    changed = setBar(bar, percentOf(position, maximum)) || changed;
    if (changed)
        letPendingRunAtMostEachFrame();
}

void setPosition(QLabel* label, QProgressBar* bar, int& position, int percent, const QString& text)
{
    bool changed = setLabel(label, text);
    // position takes the percentage itself, and a later advance counts on from it in units of
    // maximum; the two scales agree when maximum is 100. If the bar already shows the value,
    // position keeps its step count.
    if (bar->value() != qBound(0, percent, 100)) {
        position = percent;
        changed = setBar(bar, percent) || changed;
    }
    if (changed)
        letPendingRunAtMostEachFrame();
}

} // namespace

TfProcesando::TfProcesando(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(QStringLiteral("fProcesando"));
    setWindowTitle(QStringLiteral("Procesando"));
    setWindowFlag(Qt::FramelessWindowHint);
    // Every other window of the process stays disabled while this one exists.
    const QWidgetList forms = QApplication::topLevelWidgets();
    for (QWidget* form : forms) {
        // Only windows found enabled are disabled and remembered, so the destructor does not
        // enable one that was already disabled for another reason. The list holds QPointers
        // because a window may be destroyed in the meantime.
        if (form != this && form->isEnabled()) {
            form->setEnabled(false);
            m_disabled.append(form);
        }
    }
    resize(Ancho, 141);
    imlstTitulo = {gears()};

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlProcesando"));
    setContenido(panel);

    pbxTitulo = new widgets::PaintBox(panel);
    pbxTitulo->setObjectName(QStringLiteral("pbxTitulo"));
    pbxTitulo->setGeometry(0, 0, Ancho, 25);
    pbxTitulo->setPaintHandler([this](widgets::PaintBox* box) { PintaTitulo(box, windowTitle(), &imlstTitulo, 0); });

    Shape1 = new QFrame(panel);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);

    lbTitulo = label(panel, "lbTitulo", 41, true);
    lbProgreso1 = label(panel, "lbProgreso1", 63, false);
    pgbProcesando1 = bar(panel, "pgbProcesando1", 97);
    lbProgreso2 = label(panel, "lbProgreso2", 143, false);
    pgbProcesando2 = bar(panel, "pgbProcesando2", 177);

    bCancela = new QPushButton(QStringLiteral("Cancelar"), panel);
    bCancela->setObjectName(QStringLiteral("bCancela"));
    bCancela->setProperty("Tag", 2);
    bCancela->resize(75, 25);
    // The click just raises a flag; the running operation has to read Cancelado and stop by
    // itself.
    connect(bCancela, &QPushButton::clicked, this, [this] { Cancelado = true; });

    fProcesando = this;
}

TfProcesando::~TfProcesando()
{
    for (const QPointer<QWidget>& form : std::as_const(m_disabled)) {
        if (form)
            form->setEnabled(true);
    }
    // Comes after the loop because this window may be among those just enabled, and a disabled
    // window cannot take the keyboard focus.
    if (m_activeForm)
        m_activeForm->activateWindow();
    if (fProcesando == this)
        fProcesando = nullptr;
}

void TfProcesando::FormCreate()
{
    TfFormBase::FormCreate();
    // Kept so that the destructor can hand the activation back; null if no window of the
    // application was active.
    m_activeForm = QApplication::activeWindow();
    setEnabled(true);
    sbBase()->hide();
}

void TfProcesando::FormShow()
{
    TfFormBase::FormShow();
    sbBase()->hide();
    pbxTitulo->show();
    Cancelado = false;
    lbProgreso2->setVisible(DobleBarra);
    pgbProcesando2->setVisible(DobleBarra);
    bCancela->setVisible(PermiteCancelar);
    // One bar needs 141 and two need 221; the button adds 30, giving 171 or 251. As resizeEvent
    // puts the button 51 above the bottom, it lands at 120 or 200, just below the last visible
    // bar, which ends at 114 or 194.
    resize(Ancho, (DobleBarra ? 221 : 141) + (PermiteCancelar ? 30 : 0));
}

void TfProcesando::changeEvent(QEvent* event)
{
    TfFormBase::changeEvent(event);
    // raise changes the stacking order without asking for activation, so this does not trigger
    // itself again.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        raise();
}

void TfProcesando::resizeEvent(QResizeEvent* event)
{
    TfFormBase::resizeEvent(event);
    // The frame starts at 25, right below the painted title strip.
    Shape1->setGeometry(0, 25, width(), height() - 25);
    // Anchored to the right and bottom edges of the design (two bars and the button: 251 high).
    bCancela->move(width() - 99, height() - 51);
}

void MuestraProcesando(const QString& titulo, int maximo1, const QString& texto1, bool dobleBarra, int maximo2,
                       const QString& texto2, bool permiteCancelar)
{
    if (!fProcesando) {
        window().reset(TfFormBase::Nuevo<TfProcesando>());
        // Left open at the end of the program, it goes before the application does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, fProcesando, [] { window().reset(); });
    }
    TfProcesando& w = *fProcesando;
    w.lbTitulo->setText(titulo);
    w.lbProgreso1->setText(texto1);
    w.lbProgreso2->setText(texto2);
    w.Maximo1 = maximo1;
    w.Maximo2 = maximo2;
    // This flag and the next must be set before show, because FormShow reads them to choose the
    // visible controls and the height.
    w.DobleBarra = dobleBarra;
    w.PermiteCancelar = permiteCancelar;
    // Dropped so that a new operation does not inherit the earlier choice; AsignaProgresoHTTP
    // therefore has to follow this call.
    w.ProgresoHTTP = nullptr;
    w.Posicion1 = 0;
    w.Posicion2 = 0;
    w.pgbProcesando1->setValue(0);
    w.pgbProcesando2->setValue(0);
    w.show();
    w.repaint();
    ultimoRepintado().start();
    letPendingRun();
}

void ReiniciaProgreso2(int maximo, const QString& texto)
{
    if (!fProcesando)
        return;
    // Set even when empty, unlike in the Avanza and Posicion routines, so a restart can clear the
    // label.
    fProcesando->lbProgreso2->setText(texto);
    fProcesando->Maximo2 = maximo;
    fProcesando->Posicion2 = 0;
    fProcesando->pgbProcesando2->setValue(0);
    letPendingRunAtMostEachFrame();
}

void AvanzaProgreso1(int pasos, const QString& texto)
{
    if (fProcesando)
        advance(fProcesando->lbProgreso1, fProcesando->pgbProcesando1, fProcesando->Posicion1, fProcesando->Maximo1, pasos, texto);
}

void AvanzaProgreso2(int pasos, const QString& texto)
{
    if (fProcesando)
        advance(fProcesando->lbProgreso2, fProcesando->pgbProcesando2, fProcesando->Posicion2, fProcesando->Maximo2, pasos, texto);
}

void PosicionProgreso1(int porcentaje, const QString& texto)
{
    if (fProcesando)
        setPosition(fProcesando->lbProgreso1, fProcesando->pgbProcesando1, fProcesando->Posicion1, porcentaje, texto);
}

void PosicionProgreso2(int porcentaje, const QString& texto)
{
    if (fProcesando)
        setPosition(fProcesando->lbProgreso2, fProcesando->pgbProcesando2, fProcesando->Posicion2, porcentaje, texto);
}

void AsignaProgresoHTTP(bool segundaBarra)
{
    if (fProcesando)
        fProcesando->ProgresoHTTP = segundaBarra ? fProcesando->pgbProcesando2 : fProcesando->pgbProcesando1;
}

QProgressBar* BarraProgresoHTTP()
{
    // Null also while the window exists but AsignaProgresoHTTP has not yet chosen a bar, so
    // callers must expect it.
    return fProcesando ? fProcesando->ProgresoHTTP.data() : nullptr;
}

void CierraProcesando()
{
    if (!fProcesando)
        return;
    // Closing hides the window and the reset then destroys it, enabling the others; the events run
    // last let those repaint before the caller goes on.
    fProcesando->close();
    window().reset();
    letPendingRun();
}

namespace {

// The drivers as the data layer calls them.
class IndicadorProcesando final : public IndicadorProgreso {
public:
    // The leading :: selects the free routine; without it this method would call itself.
    void MuestraProcesando(const QString& titulo, int maximo1, const QString& etiqueta1, bool dosBarras, int maximo2,
                           const QString& etiqueta2, bool cancelable) override
    {
        ::MuestraProcesando(titulo, maximo1, etiqueta1, dosBarras, maximo2, etiqueta2, cancelable);
    }
    void CierraProcesando() override { ::CierraProcesando(); }
    void AsignaProgresoHTTP(Barra barra) override { ::AsignaProgresoHTTP(barra == Barra::Segunda); }
    // A missing label becomes an empty text, which leaves the one on screen unchanged.
    void PosicionProgreso1(int posicion, const std::optional<QString>& etiqueta) override
    {
        ::PosicionProgreso1(posicion, etiqueta.value_or(QString()));
    }
    void AvanzaProgreso1(int pasos) override { ::AvanzaProgreso1(pasos, QString()); }
    void ReiniciaProgreso2(int maximo, const QString& etiqueta) override { ::ReiniciaProgreso2(maximo, etiqueta); }
    void AvanzaProgreso2(int pasos) override { ::AvanzaProgreso2(pasos, QString()); }
    void PosicionProgreso2(int posicion) override { ::PosicionProgreso2(posicion, QString()); }
};

// Static because RegistraProcesando hands out its address.
IndicadorProcesando indicadorProcesando;

} // namespace

core::Registrations RegistraProcesando()
{
    core::Registrations r;
    r += core::registerOne(BarraProgresoCompartida{&BarraProgresoHTTP});
    r += core::registerOne<IndicadorProgreso*>(&indicadorProcesando);
    return r;
}

void EsperaHilo(QThread& hilo, const std::function<void()>& sondeo, int intervalo)
{
    QEventLoop bucle;
    QTimer reloj;
    reloj.setInterval(intervalo);
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&hilo, &sondeo] {
        // A timeout can still arrive between the end of the thread and the handling of quit.
        if (hilo.isFinished() || !sondeo)
            return;
        // Caught inside the slot because Qt does not support exceptions that travel through its
        // event loop.
        try {
            sondeo();
        } catch (const std::exception&) {
            // A progress query that failed leaves the bar as it was; the worker decides the outcome.
        }
    });
    // Connected before the isFinished test, so an end at any moment is noticed. Being queued, a
    // quit sent before exec starts waits in the event queue and ends the loop once it runs; a
    // direct call at that point would be lost.
    QObject::connect(&hilo, &QThread::finished, &bucle, &QEventLoop::quit, Qt::QueuedConnection);
    if (!hilo.isFinished()) {
        reloj.start();
        bucle.exec();
    }
    // The finished signal is emitted shortly before the thread has really ended, so the join is
    // still needed; it also covers a worker that was done before the loop.
    hilo.wait();
}

void ConsultaProgresoProceso(RemoteCommand& comando, const QString& idSesion, int idProceso, int& idMensaje, int& progreso)
{
    // Set before the call, so the caller finds these values if the command throws or the answer
    // lacks a parameter.
    idMensaje = -1;
    progreso = 0;
    remoting::DataParameterArray entrada;
    remoting::DataParameter& sesion = entrada.AddNew();
    sesion.Name = QStringLiteral("vIdSesion");
    sesion.Value = idSesion;
    remoting::DataParameter& proceso = entrada.AddNew();
    proceso.Name = QStringLiteral("iIdProceso");
    proceso.Value = idProceso;
    remoting::DataParameterArray salida;
    EjecutaComandoServidor(QStringLiteral("PA_SIS_PROGR_PROC_GET"), entrada, salida, comando);
    // Copies the first output parameter whose name matches, ignoring case; without a match, value
    // keeps its preset.
    auto output = [&salida](const QString& name, int& value) {
        for (int i = 0; i < salida.Count(); ++i) {
            const remoting::DataParameter* p = salida.ItemAt(i);
            if (p->Name.compare(name, Qt::CaseInsensitive) == 0) {
                value = p->Value.toInt();
                return;
            }
        }
    };
    output(QStringLiteral("iIdMensaje"), idMensaje);
    output(QStringLiteral("iProgreso"), progreso);
}

QString MensajeProceso(int idMensaje)
{
    // Valid indexes run from 0 to size - 1. The -1 that ConsultaProgresoProceso leaves before an
    // answer therefore gives an empty text, which the Posicion routines take as no change of
    // label.
    if (idMensaje < 0 || idMensaje >= int(MensajesProcesoAll.size()))
        return QString();
    const core::ResString& text = *MensajesProcesoAll[size_t(idMensaje)];
    // An empty message stays empty: a catalogue keys its header by the empty text.
    return text.spanish().isEmpty() ? QString() : text.text();
}

int MensajesProcesoCount()
{
    return int(MensajesProcesoAll.size());
}
