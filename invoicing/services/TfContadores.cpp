/*
 * Lets the user change the values of the branch's invoicing counters in a grid. The constructor
 * builds the widgets, FormShow ties the grid to the table and loads the branch's rows, and done
 * either applies the changes or cancels them before the window closes. The right to save is kept
 * in the enabled state of the accept button, which CompruebaPermisos sets and done reads.
 */
#include "invoicing/services/TfContadores.h"

#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbvisual.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

MemTable& contadoresSincFactu()
{
    // The data module must exist before the form is created without a table of its own.
    Q_ASSERT(fcdmSincFactu);
    return fcdmSincFactu->tbContadores;
}

} // namespace

TfContadores::TfContadores(QWidget* parent) : TfContadores(contadoresSincFactu(), parent) {}

TfContadores::TfContadores(MemTable& tabla, QWidget* parent) : TfFormBase(parent), m_tabla(tabla)
{
    setObjectName(u"fContadores"_s);
    setWindowTitle(u"Contadores de facturación"_s);
    // A fixed single border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    m_titulo = new widgets::PaintBox(contenido);
    m_titulo->setObjectName(u"pbTitulo"_s);
    m_titulo->setFixedHeight(25);
    // The title is read at each painting, so the bar follows later changes of the window title.
    m_titulo->setPaintHandler([this](widgets::PaintBox* caja) { PintaTitulo(caja, windowTitle(), nullptr, -1); });
    columna->addWidget(m_titulo);

    m_rejilla = new widgets::Grid(contenido);
    m_rejilla->setObjectName(u"grContadores"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tvContadores"_s);
    m_rejilla->addLevel(m_vista, u"lvContadores"_s);
    columna->addWidget(m_rejilla, 1);

    AnadeBotonesAceptarCancelar(contenido, *columna, m_bAcepta, m_bCancela);
    setContenido(contenido);
    resize(420, 320);
}

TfContadores::~TfContadores()
{
    // The table belongs to the caller or the data module, so the view gives it up before the
    // widgets are destroyed.
    m_vista->setTable(nullptr);
}

void TfContadores::FormShow()
{
    TfFormBase::FormShow();
    // Set up on the first show only; repeating it would add the two columns again.
    if (m_vista->table() != &m_tabla) {
        ConfiguraRejilla(*m_vista, false, true, false, false);
        // The rest of the options stay as ConfiguraRejilla left them. Rows can be neither added
        // nor deleted, because the user may change only the values of existing counters.
        widgets::GridTableView::Options o = m_vista->options();
        o.appending = false;
        o.inserting = false;
        o.deleting = false;
        o.deletingConfirmation = false;
        o.cancelOnExit = false;
        m_vista->setOptions(o);
        m_vista->setGroupByBoxVisible(false);
        m_vista->setTable(&m_tabla);
        widgets::GridColumn* tabla = m_vista->addColumn(u"tvContadoresV_NOM"_s, u"V_NOM"_s, u"Tabla"_s);
        tabla->setEditable(false);
        widgets::GridColumn* valor = m_vista->addColumn(u"tvContadoresI_VALOR"_s, u"I_VALOR"_s, u"Valor"_s);
        for (widgets::GridColumn* c : {tabla, valor}) {
            c->setFilterable(false);
            c->setSortable(false);
            c->setGroupable(false);
        }
    }
    // An open table is closed first, so that the open below runs with the session's branch as its
    // parameter instead of keeping rows from an earlier show.
    if (m_tabla.isActive())
        m_tabla.close();
    m_tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    m_tabla.open();
    m_vista->setFocus(Qt::OtherFocusReason);
}

void TfContadores::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    // Needs a profile and a right of exactly "LE".
    m_bAcepta->setEnabled(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

void TfContadores::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(m_rejilla, rsTeclaF12Aceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(m_bAcepta, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(m_bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

void TfContadores::done(int resultado)
{
    const bool aceptar = resultado == QDialog::Accepted;
    // An accept that does not come from the button itself is ignored as well when the user has no
    // right to save; the window stays open.
    if (aceptar && !m_bAcepta->isEnabled())
        return;
    // The value being typed is written before the table is applied (a refused one keeps the window) or dropped before it is cancelled.
    if (aceptar) {
        if (!m_vista->postEditor())
            return;
        // Starts as false, so the window closes only if GrabaTabla was reached and reported
        // success.
        bool grabado = false;
        EjecutaComando([&] { grabado = GrabaTabla(m_tabla); });
        if (!grabado)
            return;
    } else {
        // The open cell is dropped first, so its text cannot end up in the table after the cancel.
        m_vista->cancelEditor();
        CancelaTabla(m_tabla);
    }
    TfFormBase::done(resultado);
}
