/*
 * Edits the parcel rows of tbEnvBultosConsolidar in memory, with a grid for browsing and a panel
 * of bound editors for one row at a time. The window is in one of two modes: ModoConsulta enables
 * the grid and the row commands, ModoEdicion the editors with Aceptar and Cancelar of the bar.
 * FormShow copies the rows before anything is changed, and leaving without accepting puts that
 * copy back through RestauraFilas. Accepting checks all parcel numbers against the shipment's
 * I_BUL and leaves the rows in the table; nothing is sent to the server from here.
 */
#include "shipments/form/TfEnviosBultosEd.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/TfEnviosBultos.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <tuple>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

TfEnviosBultosEd::TfEnviosBultosEd(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosBultosEd"_s);
    setWindowTitle(u"Edición de bultos"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(760, 480);
    m_comandos = new ComandosFormulario(this);
    dsEnvBultosConsolidar = new widgets::DataSource(this);
    dsEnvBultosConsolidar->setObjectName(u"dsEnvBultosConsolidar"_s);

    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    layout->setContentsMargins(0, 0, 0, 0);
    barmngEnviosBultosEd = new widgets::BarManager(this, u"barmngEnviosBultosEd"_s);
    using Kind = widgets::BarItem::Kind;
    const QString bar = u"barBotones"_s;
    barmngEnviosBultosEd->build({
        widgets::barItem(bar, Kind::Bar, {}, u"Principal"_s),
        widgets::barItem(u"bbtnNuevo"_s, Kind::Button, bar, u"Nuevo"_s),
        widgets::barItem(u"bbtnEditar"_s, Kind::Button, bar, u"Editar"_s),
        widgets::barItem(u"bbtnBorrar"_s, Kind::Button, bar, u"Borrar"_s),
        widgets::barItem(u"bbtnAceptar"_s, Kind::Button, bar, u"Aceptar"_s),
        widgets::barItem(u"bbtnCancelar"_s, Kind::Button, bar, u"Cancelar"_s),
    });
    barmngEnviosBultosEd->addBarsTo(*layout);
    const std::pair<const char16_t*, void (TfEnviosBultosEd::*)()> comandos[] = {
        {u"bbtnNuevo", &TfEnviosBultosEd::Nuevo},     {u"bbtnEditar", &TfEnviosBultosEd::Editar},
        {u"bbtnBorrar", &TfEnviosBultosEd::Borrar},   {u"bbtnAceptar", &TfEnviosBultosEd::Aceptar},
        {u"bbtnCancelar", &TfEnviosBultosEd::Cancelar},
    };
    // The member pointer is copied into each lambda because the comandos array ends with the
    // constructor, while the actions live on.
    for (const auto& c : comandos)
        m_comandos->registra(barmngEnviosBultosEd->action(QString::fromUtf16(c.first)), [this, comando = c.second] { (this->*comando)(); });

    grEnvBultos = new widgets::Grid(contenido);
    grEnvBultos->setObjectName(u"grEnvBultos"_s);
    grdEnvBultos = new widgets::GridTableView;
    grdEnvBultos->setObjectName(u"grdEnvBultos"_s);
    TfEnviosBultos::AnadeColumnas(*grdEnvBultos);
    grEnvBultos->addLevel(grdEnvBultos, u"lvEnvBultos"_s);
    layout->addWidget(grEnvBultos, 1);
    // The key presses of the grid arrive at its site, so eventFilter watches that object and not
    // the view.
    grdEnvBultos->site()->installEventFilter(this);

    pnEdicion = new QWidget(contenido);
    pnEdicion->setObjectName(u"pnEdicion"_s);
    auto* rejilla = new QGridLayout(pnEdicion);
    int i = 0;
    // Names an editor, binds it to its field and places it with its label, two pairs to a row. The
    // sixth one, cdbeRef, has i = 5 and lands in row 2, with the label in column 2 and the editor
    // in column 3. The order of the calls is therefore the order on screen.
    const auto pon = [&](QWidget* editor, const QString& nombre, const QString& campo, const QString& etiqueta) {
        editor->setObjectName(nombre);
        dsEnvBultosConsolidar->bind(dynamic_cast<widgets::Editor*>(editor), campo);
        auto* l = new QLabel(etiqueta, pnEdicion);
        // The label is named after the edit without its lower-case prefix: lbBul, lbObs.
        l->setObjectName(u"lb"_s + nombre.mid(nombre.indexOf(QRegularExpression(u"[A-Z]"_s))));
        l->setBuddy(editor);
        rejilla->addWidget(l, i / 2, (i % 2) * 2);
        rejilla->addWidget(editor, i / 2, (i % 2) * 2 + 1);
        // Labels and editors share one list so that the modes enable or disable them together.
        m_edicion += {l, editor};
        ++i;
    };
    medbBul = new widgets::TextEdit(pnEdicion);
    // Limits typing to at most three digits. An empty text or 000 still passes here and is refused
    // later by BultoValido.
    medbBul->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,3}"_s), medbBul));
    pon(medbBul, u"medbBul"_s, u"V_BUL"_s, u"Bulto"_s);
    connect(medbBul, &widgets::TextEdit::exited, this, [this] { RellenaBulto(); });
    // The tuples carry the address of each member pointer, so the loop creates the editor and
    // stores it in its member in one step.
    for (auto [editor, nombre, campo, etiqueta] :
         {std::tuple{&cedbPeso, u"cedbPeso", u"F_PESO", u"Peso"}, std::tuple{&cedbAlto, u"cedbAlto", u"F_ALTO", u"Alto"},
          std::tuple{&cedbAncho, u"cedbAncho", u"F_ANCHO", u"Ancho"}, std::tuple{&cedbLargo, u"cedbLargo", u"F_LARGO", u"Largo"}}) {
        *editor = new widgets::CurrencyEdit(pnEdicion);
        pon(*editor, QString::fromUtf16(nombre), QString::fromUtf16(campo), QString::fromUtf16(etiqueta));
    }
    cdbeRef = new widgets::TextEdit(pnEdicion);
    pon(cdbeRef, u"cdbeRef"_s, u"V_REF"_s, u"Referencia"_s);
    mdbObs = new widgets::Memo(pnEdicion);
    mdbObs->setMaximumHeight(60);
    pon(mdbObs, u"mdbObs"_s, u"V_OBS"_s, u"Observaciones"_s);
    for (auto [editor, n] : {std::pair{&cdbeCampo1, 1}, std::pair{&cdbeCampo2, 2}, std::pair{&cdbeCampo3, 3}}) {
        *editor = new widgets::TextEdit(pnEdicion);
        pon(*editor, u"cdbeCampo%1"_s.arg(n), u"V_CAMPO_%1"_s.arg(n), u"Campo %1"_s.arg(n));
    }
    layout->addWidget(pnEdicion);

    AnadeBotonesAceptarCancelar(contenido, *layout, bAcepta, bCancela);
    setContenido(contenido);

    fEnviosBultosEd = this;
}

TfEnviosBultosEd::~TfEnviosBultosEd()
{
    // The table belongs to fcdmMantenimientos and outlives this window, so both the view and the
    // data source are detached from it.
    grdEnvBultos->setTable(nullptr);
    dsEnvBultosConsolidar->setTable(nullptr);
    if (fEnviosBultosEd == this)
        fEnviosBultosEd = nullptr;
}

void TfEnviosBultosEd::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grEnvBultos, rsgTeclasManBase.text());
    setAyudaTeclado(grdEnvBultos, rsgTeclasManBase.text());
    // m_edicion also holds the labels; the cast picks out the editors.
    for (QWidget* w : m_edicion)
        if (dynamic_cast<widgets::Editor*>(w))
            setAyudaTeclado(w, rsgTeclasEdBase.text());
    // The memo is in m_edicion as well, so its own help text has to be set after the loop.
    setAyudaTeclado(mdbObs, rsTeclaF12Aceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

void TfEnviosBultosEd::FormCreate()
{
    TfFormBase::FormCreate();
    // The grid and the data source share one table, so the editors show the row that is current in
    // the grid.
    grdEnvBultos->setTable(&tabla());
    dsEnvBultosConsolidar->setTable(&tabla());
    ConfiguraRejilla(*grdEnvBultos, true, true, false, false);
}

void TfEnviosBultosEd::FormShow()
{
    TfFormBase::FormShow();
    MemTable& t = tabla();
    // The copy is renewed at each showing, so cancelling returns to the rows as they were when the
    // window was last shown. It is taken before first and before any command can run.
    m_filas.clear();
    if (t.isActive()) {
        m_filas = ExtraeRegistros(t);
        t.first();
    }
    ModoConsulta();
}

MemTable& TfEnviosBultosEd::tabla() const
{
    return fcdmMantenimientos->tbEnvBultosConsolidar;
}

int TfEnviosBultosEd::totalBultos() const
{
    // Read from the current shipment row on each call; it is the highest parcel number that is
    // accepted.
    return fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt();
}

bool TfEnviosBultosEd::escribe() const
{
    // Both conditions are needed: a profile must exist and its right must be exactly LE. Otherwise
    // ModoConsulta leaves the row commands and bAcepta disabled, and the window only shows the
    // rows.
    return TienePerfil() && DerechoPerfil() == u"LE";
}

// Accepts a whole number from 1 to total, with or without leading zeros. With a total of 5, "005"
// and "5" pass, while "000", "006" and an empty value are refused. With a total of 0 no number
// passes.
bool TfEnviosBultosEd::BultoValido(const core::Variant& bulto, int total)
{
    bool numero = false;
    const int n = bulto.toString().trimmed().toInt(&numero);
    return numero && n > 0 && n <= total;
}

// Checks the whole table: every number must be valid and none may repeat. A closed or empty table
// passes.
bool TfEnviosBultosEd::BultosValidos(const MemTable& bultos, int total)
{
    if (!bultos.isActive())
        return true;
    const int campo = bultos.fieldIndex(u"V_BUL"_s);
    QSet<int> vistos;
    for (int i = 0; i < bultos.recordCount(); ++i) {
        const core::Variant bulto = bultos.valueAt(i, campo);
        if (!BultoValido(bulto, total))
            return false;
        const int n = bulto.toString().trimmed().toInt();
        // Repeats are compared as numbers and not as text, so "5" and "005" count as the same
        // parcel.
        if (vistos.contains(n))
            return false;
        vistos.insert(n);
    }
    return true;
}

// --- modes ---

void TfEnviosBultosEd::ModoConsulta()
{
    const bool e = escribe();
    grdEnvBultos->setEnabled(true);
    for (QWidget* w : m_edicion)
        w->setEnabled(false);
    barmngEnviosBultosEd->action(u"bbtnAceptar"_s)->setEnabled(false);
    barmngEnviosBultosEd->action(u"bbtnCancelar"_s)->setEnabled(false);
    for (const QString& b : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s})
        barmngEnviosBultosEd->action(b)->setEnabled(e);
    // bAcepta closes the window, unlike the bar's bbtnAceptar, which posts one row. It is enabled
    // only while browsing, and done relies on that.
    bAcepta->setEnabled(e);
}

void TfEnviosBultosEd::ModoEdicion()
{
    // With the grid disabled the current row cannot be changed from it while the editors are open
    // on that row.
    grdEnvBultos->setEnabled(false);
    for (const QString& b : {u"bbtnNuevo"_s, u"bbtnEditar"_s, u"bbtnBorrar"_s})
        barmngEnviosBultosEd->action(b)->setEnabled(false);
    bAcepta->setEnabled(false);
    for (QWidget* w : m_edicion)
        w->setEnabled(true);
    barmngEnviosBultosEd->action(u"bbtnAceptar"_s)->setEnabled(true);
    barmngEnviosBultosEd->action(u"bbtnCancelar"_s)->setEnabled(true);
    // The focus is set last because a disabled widget cannot take it, and the loop above has only
    // just enabled the editors.
    medbBul->setFocus(Qt::OtherFocusReason);
}

// Brings the buttons back in line with the table's state when the window stays open after a close
// attempt.
void TfEnviosBultosEd::ModoSegunTabla()
{
    const MemTable::State s = tabla().state();
    if (s == MemTable::State::Edit || s == MemTable::State::Insert)
        ModoEdicion();
    else
        ModoConsulta();
}

// --- commands ---

void TfEnviosBultosEd::Nuevo()
{
    // The new row stays unposted until Aceptar; Cancelar discards it.
    tabla().append();
    ModoEdicion();
}

void TfEnviosBultosEd::Editar()
{
    // An empty table has no row to open for editing.
    if (tabla().isEmpty())
        return;
    tabla().edit();
    ModoEdicion();
}

void TfEnviosBultosEd::Borrar()
{
    if (grdEnvBultos->rowCount() == 0)
        return;
    // A confirmed deletion takes effect in the table at once, without passing through ModoEdicion.
    // It can still be undone by cancelling the window, since RestauraFilas rebuilds the rows.
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) == IDYES)
        tabla().deleteRecord();
}

void TfEnviosBultosEd::Aceptar()
{
    // The focus moves on first, so that the edit being typed in stores its value.
    if (QWidget* foco = QApplication::focusWidget(); foco && pnEdicion->isAncestorOf(foco))
        SeleccionaSiguiente(foco, true, true);
    // The check reads the field and not the edit, which is why the value has to be stored first. A
    // refused number leaves the row open in editing mode. Repeated numbers are not looked for here
    // but in done.
    if (!BultoValido(tabla().value(u"V_BUL"_s), totalBultos())) {
        MuestraMensaje(rsgError, u"El número de bulto es incorrecto. Debe ser un número de 3 cifras."_s, MB_ICONERROR, MB_OK);
        return;
    }
    tabla().post();
    ModoConsulta();
}

void TfEnviosBultosEd::Cancelar()
{
    // Drops only the row in progress; rows posted earlier stay until the window itself is
    // cancelled.
    tabla().cancel();
    ModoConsulta();
}

void TfEnviosBultosEd::RellenaBulto()
{
    MemTable& t = tabla();
    // The editor can also be left while no row is being edited, and then the field must not be
    // written.
    if (t.state() != MemTable::State::Edit && t.state() != MemTable::State::Insert)
        return;
    // Pads to three digits: "7" becomes "007" and "12" becomes "012". An empty value becomes
    // "000", which BultoValido refuses.
    t.setValue(u"V_BUL"_s, t.value(u"V_BUL"_s).toString().rightJustified(3, u'0'));
}

// Rebuilds the table from the copy made in FormShow: an open row is cancelled, all rows are
// deleted, and the copied ones are added again in their order.
void TfEnviosBultosEd::RestauraFilas()
{
    MemTable& t = tabla();
    if (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert)
        t.cancel();
    // Each turn deletes the first row, so the loop ends when the table is empty, wherever the
    // cursor stood at the start.
    while (!t.isEmpty()) {
        t.first();
        t.deleteRecord();
    }
    // Appended and posted, so that the rows stay logged for the shipment's save.
    for (const TCampoValorArray& fila : m_filas) {
        t.append();
        for (const TCampoValor& cv : fila)
            t.setValue(cv.fieldName, cv.value);
        t.post();
    }
}

// Turns keys pressed in the grid into bar commands: Return or Enter edits, Delete deletes, and the
// plus of the numeric keypad adds a row. The plus of the main keyboard is passed on.
bool TfEnviosBultosEd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdEnvBultos->site() && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        QString boton;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            boton = u"bbtnEditar"_s;
        else if (tecla->key() == Qt::Key_Delete)
            boton = u"bbtnBorrar"_s;
        else if (tecla->key() == Qt::Key_Plus && (tecla->modifiers() & Qt::KeypadModifier))
            boton = u"bbtnNuevo"_s;
        if (!boton.isEmpty()) {
            m_comandos->pulsa(boton);
            // Returning true stops the key here, so the grid does not handle it a second time.
            return true;
        }
    }
    return TfFormBase::eventFilter(watched, event);
}

void TfEnviosBultosEd::done(int result)
{
    bool cierra = false;
    EjecutaComando([&] {
        if (result == QDialog::Accepted) {
            // Acceptance can be requested while the button is disabled, with a row in progress or
            // without the right to write. The return leaves only the lambda; cierra stays false
            // and the window remains open.
            if (!bAcepta->isEnabled())
                return;
            // Each row was checked against the total when it was posted, but repeats between rows
            // show only when the table is checked as a whole.
            if (!BultosValidos(tabla(), totalBultos())) {
                MuestraMensaje(rsgError, u"Hay bultos repetidos o algún número de bulto incorrecto"_s, MB_ICONERROR, MB_OK);
                return;
            }
            cierra = true;
        } else if (MuestraMensaje(rsgConfirmacion, u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, MB_ICONQUESTION,
                                  MB_YESNO) == IDYES) {
            // cierra is set after the rows are back, so the window does not close on a restore
            // that was cut short.
            RestauraFilas();
            cierra = true;
        }
    });
    if (cierra) {
        TfFormBase::done(result);
        return;
    }
    // A row being typed stays in the editing mode: the browse buttons could not post it.
    ModoSegunTabla();
}
