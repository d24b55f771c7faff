/*
 * Builds the two editing groups of a collection row and keeps its user and bank fields in step
 * with its dates. Date, note and document controls are bound to the row through one data source;
 * the user and bank boxes are not, so MuestraDescripciones refills them from the codes the row
 * holds. Signals from the editors lead to SaleFecha, SaleBanco and SeleccionaBanco, which write
 * only while the row is being edited. Controls are found by object name, so the names used in the
 * constructor, in grupo and in the suffix list have to agree.
 */
#include "settlements/collections/maintenance/PanelDatosAux.h"

#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/CamposPanel.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/maintenance/AuxiliarMostrado.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace liquidaciones {

namespace {

// The controls of a date's part of the groups, by the date.
const QString kSufijosAux[3]{u"Ing"_s, u"Val"_s, u"Pago"_s};

// Limits bank validation and picking to the agency of the current session; the value is read at
// each call, so it follows the session.
QString filtroBancosAux()
{
    return querytext::equals(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
}

// Opens the shared bank table on first use and leaves it open, so later lookups reuse the loaded
// rows.
MemTable& bancosAux()
{
    MemTable& bancos = fcdmConsultas->tbConsBancosAge;
    if (!bancos.isActive())
        bancos.open();
    return bancos;
}

// The validation has no bank of its own, so it falls in with the deposit's field, just as Banco()
// gives it the deposit's box.
QString campoBancoAux(FechaAux fecha)
{
    return fecha == FechaAux::Pago ? u"I_ID_BAN_PAGO"_s : u"I_ID_BAN_ING"_s;
}

// True for a row being changed or appended. The exit handlers test it first because focus can also
// leave a box while the row is only being browsed, when nothing may be written.
bool editandoAux(const MemTable& t)
{
    return t.isActive() && t.state() != MemTable::State::Browse;
}

} // namespace

PanelDatosAux::PanelDatosAux(TfFormBase& form, AuxiliarMostrado& auxiliar, QWidget* padre)
    : QWidget(padre), m_form(form), m_auxiliar(auxiliar)
{
    setObjectName(u"pnDatosAux"_s);
    m_fuente = new widgets::DataSource(this);
    m_fuente->setObjectName(u"dsEnvAux"_s);
    m_fuente->setTable(&auxiliar.TablaRegistro());
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);

    // Entries with a field name, such as cdbdeFecIng with D_FEC_ING, are tied to the row through
    // m_fuente. Entries without one, such as edCodUsuIng, are filled by MuestraDescripciones.
    m_ingreso = grupo(u"gbIngreso"_s, QString::fromUtf16(TituloIngreso));
    ConstruyeCampos(*m_ingreso->findChild<QWidget*>(u"pnCamposIngreso"_s),
                    {{u"lbFecIng"_s, {}, u"Fecha &ingreso"_s, true},
                     {u"cdbdeFecIng"_s, u"D_FEC_ING"_s},
                     {u"lbNomBanIng"_s, {}, u"Banco"_s},
                     {u"bebdCodNomBanIng"_s},
                     {u"lbObsIng"_s, {}, u"Observaciones\ningreso"_s, true},
                     {u"mdbObsIng"_s, u"V_OBS_ING"_s},
                     {u"lbUsuIng"_s, {}, u"Usuario ingreso"_s, true},
                     {u"edCodUsuIng"_s},
                     {u"edNomUsuIng"_s},
                     {u"lbFecVal"_s, {}, u"Fecha valor"_s, true},
                     {u"cdbdeFecVal"_s, u"D_FEC_VAL"_s},
                     {u"lbObsVal"_s, {}, u"Observaciones\nvalor"_s, true},
                     {u"mdbObsVal"_s, u"V_OBS_VAL"_s},
                     {u"lbUsuVal"_s, {}, u"Usuario valor"_s, true},
                     {u"edCodUsuVal"_s},
                     {u"edNomUsuVal"_s}},
                    m_fuente);
    m_pago = grupo(u"gbPago"_s, QString::fromUtf16(TituloPago));
    ConstruyeCampos(*m_pago->findChild<QWidget*>(u"pnCamposPago"_s),
                    {{u"lbFecPago"_s, {}, u"Fecha &pago"_s, true},
                     {u"cdbdeFecPago"_s, u"D_FEC_PAGO"_s},
                     {u"lbNomBanPago"_s, {}, u"Banco"_s},
                     {u"bebdCodNomBanPago"_s},
                     {u"lbUsuPago"_s, {}, u"Usuario pago"_s, true},
                     {u"edCodUsuPago"_s},
                     {u"edNomUsuPago"_s},
                     {u"lbObsPago"_s, {}, u"Observaciones\npago"_s, true},
                     {u"mdbObsPago"_s, u"V_OBS_PAGO"_s},
                     {u"lbFecVen"_s, {}, u"Fecha vencimiento"_s, true},
                     {u"cdbdeFecVen"_s, u"D_FEC_VEN"_s},
                     {u"lbNumDoc"_s, {}, u"Nº documento"_s},
                     {u"cdbeNumDoc"_s, u"V_NUM_DOC"_s}},
                    m_fuente);
    columna->addWidget(m_ingreso);
    columna->addWidget(m_pago);
    columna->addStretch(1);

    // The index is the numeric value of FechaAux, so kSufijosAux has to keep the enum's order: 1
    // is Validacion and finds cdbdeFecVal. The buddy makes a label's Alt shortcut focus its date.
    for (int i = 0; i < 3; ++i) {
        m_fechas[i] = findChild<widgets::DateEdit*>(u"cdbdeFec"_s + kSufijosAux[i]);
        if (auto* l = findChild<QLabel*>(u"lbFec"_s + kSufijosAux[i]))
            l->setBuddy(m_fechas[i]);
    }
    lbFecIng = findChild<QLabel*>(u"lbFecIng"_s);
    beNomBanIng = findChild<widgets::ButtonEdit*>(u"bebdCodNomBanIng"_s);
    beNomBanPago = findChild<widgets::ButtonEdit*>(u"bebdCodNomBanPago"_s);
    cdbdeFecVen = findChild<widgets::DateEdit*>(u"cdbdeFecVen"_s);
    for (widgets::ButtonEdit* b : {beNomBanIng, beNomBanPago})
        b->setMaxLength(60);
    // Comes last because it connects the date and bank editors through Fecha() and Banco(), which
    // return null until the pointers above are set.
    conecta();
}

// The prefix "gb" is cut from the name to derive the others: gbPago gives pbxPago for the title
// bar and pnCamposPago for the field container, the name the constructor and HabilitaDatos search
// for.
QWidget* PanelDatosAux::grupo(const QString& nombre, const QString& titulo)
{
    auto* g = new QWidget(this);
    g->setObjectName(nombre);
    auto* c = new QVBoxLayout(g);
    c->setContentsMargins(0, 0, 0, 0);
    auto* barra = new widgets::PaintBox(g);
    barra->setObjectName(u"pbx"_s + nombre.mid(2));
    barra->setFixedHeight(25);
    // The title is captured by value because painting happens long after this call has returned.
    barra->setPaintHandler([titulo](widgets::PaintBox* caja) { PintaTitulo(caja, titulo, nullptr, -1); });
    c->addWidget(barra);
    auto* campos = new QWidget(g);
    campos->setObjectName(u"pnCampos"_s + nombre.mid(2));
    c->addWidget(campos);
    return g;
}

void PanelDatosAux::conecta()
{
    for (FechaAux f : {FechaAux::Ingreso, FechaAux::Validacion, FechaAux::Pago})
        connect(Fecha(f), &widgets::DateEdit::valueCommitted, this, [this, f] { TfFormBase::EjecutaComando([this, f] { SaleFecha(f); }); });
    // Validacion is left out because Banco() would return the deposit box again and its handlers
    // would be connected twice.
    for (FechaAux f : {FechaAux::Ingreso, FechaAux::Pago}) {
        widgets::ButtonEdit* b = Banco(f);
        connect(b, &widgets::ButtonEdit::exited, this, [this, f] { TfFormBase::EjecutaComando([this, f] { SaleBanco(f); }); });
        connect(b, &widgets::ButtonEdit::buttonClicked, this,
                [this, f] { TfFormBase::EjecutaComando([this, f] { SeleccionaBanco(f); }); });
    }
}

void PanelDatosAux::HabilitaGrupos(bool habilitados)
{
    m_ingreso->setEnabled(habilitados);
    m_pago->setEnabled(habilitados);
}

// The rule itself is HabilitaDatosAux; this applies its four flags to the controls. It reads the
// deposit date from the row, so it has to run once the row to edit is in place.
void PanelDatosAux::HabilitaDatos(bool todos)
{
    const GruposAux g = HabilitaDatosAux(todos, m_auxiliar.Valor(u"D_FEC_ING"_s).isEmpty(), SesionActiva.TipoUsuario == u"1"_s);
    // The groups' own controls (not the editors' inner parts), by the date their name ends with.
    const auto controles = [](QWidget* grupo, const QString& panel) {
        return grupo->findChild<QWidget*>(panel)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    };
    for (QWidget* w : controles(m_ingreso, u"pnCamposIngreso"_s)) {
        const QString n = w->objectName();
        const bool fecha = n == u"lbFecIng" || n == u"cdbdeFecIng";
        // Names ending in "Val" follow the validation, the deposit date and its label have their
        // own flag, and the rest follow the deposit: mdbObsVal takes g.validacion, edCodUsuIng
        // takes g.ingreso.
        w->setEnabled(n.endsWith(u"Val") ? g.validacion : fecha ? g.fechaIngreso : g.ingreso);
    }
    for (QWidget* w : controles(m_pago, u"pnCamposPago"_s))
        w->setEnabled(g.pago);
}

void PanelDatosAux::MuestraDescripciones()
{
    MemTable& usuarios = m_auxiliar.Consultas().tbConsUsuarios;
    if (!usuarios.isActive())
        usuarios.open();
    for (FechaAux f : {FechaAux::Ingreso, FechaAux::Validacion, FechaAux::Pago}) {
        const QString codigo = m_auxiliar.Valor(CampoUsuarioAux(f));
        const QString& s = kSufijosAux[int(f)];
        findChild<widgets::TextEdit*>(u"edCodUsu"_s + s)->setText(codigo);
        // A date without a user shows an empty name, with no lookup made for an empty code.
        findChild<widgets::TextEdit*>(u"edNomUsu"_s + s)
            ->setText(codigo.isEmpty() ? QString() : usuarios.lookup(u"V_COD"_s, {core::Variant(codigo)}, u"V_NOM"_s).toString());
    }
    for (FechaAux f : {FechaAux::Ingreso, FechaAux::Pago}) {
        // Identifier 0 stands for no bank, the value SalidaFechaAux and SaleBanco write to clear
        // it, so it shows an empty box.
        const int id = m_auxiliar.Valor(campoBancoAux(f)).toInt();
        Banco(f)->setText(id == 0 ? QString() : bancosAux().lookup(u"I_ID"_s, {core::Variant(id)}, u"V_NOM_BAN"_s).toString());
    }
}

void PanelDatosAux::SaleFecha(FechaAux fecha)
{
    MemTable& t = m_auxiliar.TablaRegistro();
    if (!editandoAux(t))
        return;
    // Both flags are taken before the writes below, since those may fill or empty the user and the
    // test for a new validation needs the state from before.
    const bool llena = !t.value(CampoFechaAux(fecha)).isEmpty();
    const bool usuarioVacio = t.value(CampoUsuarioAux(fecha)).toString().isEmpty();
    for (const CampoAux& c : SalidaFechaAux(fecha, llena, usuarioVacio, m_auxiliar.UsuarioRecordado(fecha), SesionActiva.CodUsuario))
        t.setValue(c.campo, c.valor);
    // Marks a validation made in this edit: the date is filled, had no user yet, and the row had
    // no validation date when the edit began.
    if (fecha == FechaAux::Validacion && llena && usuarioVacio && m_auxiliar.ValidacionInicial().isEmpty())
        m_auxiliar.setNuevaValidacion(true);
    MuestraDescripciones();
}

void PanelDatosAux::SaleBanco(FechaAux fecha)
{
    widgets::ButtonEdit* b = Banco(fecha);
    MemTable& t = m_auxiliar.TablaRegistro();
    // Text equal to what the form noted for this box means nothing was typed, so the bank is not
    // validated again.
    if (!editandoAux(t) || b->text() == m_form.strContenido())
        return;
    // On success the bank's I_ID goes into the row's field for this date. On failure the field
    // becomes 0, and the redraw below then empties the box, so a name that is not accepted does
    // not stay visible.
    if (!ValidaCodigoCampos(bancosAux(), &t, {core::Variant(b->text().trimmed())}, u"V_NOM_BAN"_s, filtroBancosAux(), true, {u"I_ID"_s},
                            {campoBancoAux(fecha)}))
        t.setValue(campoBancoAux(fecha), core::Variant(0));
    MuestraDescripciones();
    // Notes the redrawn text as the current content, so leaving the box again without typing does
    // nothing.
    m_form.setStrContenido(b->text());
}

void PanelDatosAux::SeleccionaBanco(FechaAux fecha)
{
    MemTable& t = m_auxiliar.TablaRegistro();
    if (!editandoAux(t))
        return;
    // Called only to make sure the bank table is open before the picker is shown; the returned
    // reference is not needed.
    bancosAux();
    if (SeleccionaRegistroCampos(FabricaFormularioLista(u"TfManConsBancosAge"_s), &t, {u"I_ID"_s}, {campoBancoAux(fecha)}, m_form.NomMenu(),
                                 m_form.CaptionMenu(), u"V_NOM_BAN"_s, filtroBancosAux(), true)) {
        MuestraDescripciones();
        m_form.setStrContenido(Banco(fecha)->text());
    }
}

void PanelDatosAux::Limpia()
{
    // Only boxes whose names start with "ed" are cleared here, the ones not bound to a field;
    // clearing a bound editor could write into the row. The two bank boxes have another prefix and
    // are cleared separately.
    for (widgets::TextEdit* e : findChildren<widgets::TextEdit*>())
        if (e->objectName().startsWith(u"ed"))
            e->clear();
    beNomBanIng->clear();
    beNomBanPago->clear();
}

} // namespace liquidaciones
