/*
 * Builds the row with the pickup's code, its buttons and its indicators, and turns the keys typed
 * in the code edit into actions of the form. A key press goes through eventFilter to meCodKeyDown,
 * which calls the callbacks of Contexto; leaving the edit goes to meCodExit. The Muestra methods
 * read the shown pickup and must be called again when it changes. MuestraPendienteValidar resets
 * the code's colour, so it has to run before MuestraModificacionRemitente, whose blue would
 * otherwise be lost.
 */
#include "pickups/form/CabeceraRecogida.h"

#include "data/ManejaTeclado.h"
#include "base/gorbTextos.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

void pinta(QWidget* w, const QColor& color)
{
    // Edits draw their text with the Text role and labels with WindowText, so setting both serves
    // either kind of widget.
    QPalette p = w->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

} // namespace

CabeceraRecogida::CabeceraRecogida(TfFormBase& ventana, RecogidaMostrada& recogida, Contexto contexto, QWidget* padre)
    : QWidget(padre), m_ventana(ventana), m_recogida(recogida), m_contexto(std::move(contexto))
{
    setObjectName(QString::fromUtf16(Nombre));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* etiqueta = new QLabel(u"Código"_s, this);
    etiqueta->setObjectName(u"lbCod"_s);
    fila->addWidget(etiqueta);
    meCod = new widgets::TextEdit(this);
    meCod->setObjectName(QString::fromUtf16(Codigo));
    widgets::setRegularMask(*meCod, u"[0-9]{0, 10}"_s);
    QFont negrita(u"Arial"_s);
    negrita.setBold(true);
    meCod->setFont(negrita);
    // Room for thirteen digits, measured in the bold font, so the font must be set first.
    meCod->setFixedWidth(meCod->fontMetrics().horizontalAdvance(QString(13, u'0')));
    // Enter, the arrows and F3 are the edit's own.
    meCod->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    meCod->installEventFilter(this);
    connect(meCod, &widgets::TextEdit::exited, this, [this] {
        // Leaving the edit while it is disabled does nothing, so the code is neither padded nor
        // compared.
        if (meCod->isEnabled())
            TfFormBase::EjecutaComando([this] { meCodExit(); });
    });
    fila->addWidget(meCod);
    const auto boton = [&](const char16_t* nombre, const QString& caption, const QString& pista) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf16(nombre));
        b->setToolTip(pista);
        fila->addWidget(b);
        return b;
    };
    bBuscarRecogida = boton(Buscar, u"Buscar"_s, u"Buscar recogida"_s);
    bRefrescaTodo = boton(RefrescaTodo, u"Refrescar"_s, u"Refrescar todo"_s);
    // Indicators start hidden; the Muestra methods alone bring them up.
    const auto indicador = [&](const char16_t* nombre, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QString::fromUtf16(nombre));
        l->hide();
        fila->addWidget(l);
        return l;
    };
    lbRecPendValidar = indicador(PendValidar, u"Pendiente de validar"_s);
    lbHorarioMod = indicador(HorarioMod, u"Horario modificado"_s);
    bHorarioMod = boton(BotonHorarioMod, u"..."_s, u"Horario original"_s);
    bHorarioMod->hide();
    lbModDestinatario = indicador(ModDestinatario, u"Estado recogida"_s);
    fila->addStretch();
}

QString CabeceraRecogida::CodigoEscrito() const
{
    return meCod->text().trimmed();
}

void CabeceraRecogida::MuestraCodigo()
{
    meCod->setText(m_recogida.Cargado() ? m_recogida.Clave() : QString());
}

void CabeceraRecogida::MuestraPendienteValidar()
{
    // Back to the normal colour first, so the mark of an earlier pickup does not stay on the next
    // one.
    pinta(meCod, palette().color(QPalette::WindowText));
    lbRecPendValidar->hide();
    if (m_recogida.Cargado() && !m_recogida.Marca(u"B_VALIDADA"_s)) {
        // The system's colour values are blue, green and red from the high byte down.
        const unsigned c = ColorPendienteValidar;
        // Red is the lowest byte: 23295 is 0x5AFF, so the shifts give 0xFF = 255, 0x5A = 90 and 0.
        pinta(meCod, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        lbRecPendValidar->show();
    }
}

std::optional<QString> CabeceraRecogida::TextoModificacion(bool nuevaFecha, bool nuevaDireccion)
{
    // Both changes are tested before either alone; otherwise the date test would hide the address
    // change.
    if (nuevaFecha && nuevaDireccion)
        return u"Cambio direc./fecha"_s;
    if (nuevaFecha)
        return u"Cambio de fecha"_s;
    if (nuevaDireccion)
        return u"Cambio de dirección"_s;
    return std::nullopt;
}

void CabeceraRecogida::MuestraModificacionRemitente()
{
    lbModDestinatario->hide();
    if (!m_recogida.Marca(u"B_MODIF_REC"_s))
        return;
    const dataset::MemTable& r = m_recogida.Recogidas();
    const bool fecha = !r.value(u"D_FEC_REC_MOD_REM"_s).isEmpty();
    bool direccion = false;
    // A new contact person or telephone counts as a change of address too. Fields the table lacks
    // are passed over.
    for (const QString& campo : {u"V_PERS_CONTACTO_MOD_REM"_s, u"V_TLF_ORI_MOD_REM"_s, u"V_CP_ORI_MOD_REM"_s, u"V_POB_ORI_MOD_REM"_s,
                                 u"V_DIR_ORI_MOD_REM"_s, u"V_TIPO_VIA_ORI_MOD_REM"_s, u"V_NUM_ORI_MOD_REM"_s, u"V_PISO_ORI_MOD_REM"_s})
        direccion = direccion || (r.hasField(campo) && !r.value(campo).isEmpty());
    if (const std::optional<QString> texto = TextoModificacion(fecha, direccion))
        lbModDestinatario->setText(*texto);
    pinta(meCod, Qt::blue);
    pinta(lbModDestinatario, Qt::blue);
    lbModDestinatario->show();
}

void CabeceraRecogida::MuestraHorarioModificado()
{
    // Both are hidden before the test, so that with no pickup loaded nothing of the last one
    // remains.
    lbHorarioMod->hide();
    bHorarioMod->hide();
    if (!m_recogida.Cargado())
        return;
    pinta(lbHorarioMod, Qt::blue);
    const bool modificado = m_recogida.Marca(u"B_HORARIO_MOD"_s);
    lbHorarioMod->setVisible(modificado);
    bHorarioMod->setVisible(modificado);
}

void CabeceraRecogida::meCodExit()
{
    // A typed 123 becomes 0000000123 before it is compared, so typing the same code without its
    // zeros does not count as a change.
    meCod->setText(RellenaIzquierda(CodigoEscrito(), u"0"_s, 10));
    if (meCod->text() != m_ventana.strContenido()) {
        // Remembered before the form is cleared, so a second exit with the same code, such as the
        // one after Enter, finds no change.
        m_ventana.setStrContenido(meCod->text());
        if (m_contexto.vacia)
            m_contexto.vacia();
    }
}

bool CabeceraRecogida::meCodKeyDown(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An empty code skips meCodExit, so it is not padded before a new pickup starts.
        if (CodigoEscrito().isEmpty()) {
            if (m_contexto.nuevo)
                m_contexto.nuevo();
        } else {
            meCodExit();
            // The edit is read again, so the padded code is loaded and not the one typed. The
            // clearing in meCodExit comes first and cannot wipe the pickup just loaded.
            if (m_contexto.carga)
                m_contexto.carga(CodigoEscrito());
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_ventana.SeleccionaSiguiente(meCod, key.key() == Qt::Key_Down, true);
        return true;
    case Qt::Key_F3:
        if (m_contexto.busca)
            m_contexto.busca();
        return true;
    case Qt::Key_Plus:
        // The shipment code box's key: + starts a new pickup whatever code is shown.
        if (!RejillasFormulario::TeclaNuevo(key))
            return false;
        if (m_contexto.nuevo)
            m_contexto.nuevo();
        return true;
    default:
        return false;
    }
}

bool CabeceraRecogida::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != meCod || event->type() != QEvent::KeyPress)
        return false;
    // Stays false unless meCodKeyDown returns true, and then the key goes on to the edit, as
    // digits do. True stops it here.
    bool consumida = false;
    TfFormBase::EjecutaComando([&] { consumida = meCodKeyDown(*static_cast<QKeyEvent*>(event)); });
    return consumida;
}
