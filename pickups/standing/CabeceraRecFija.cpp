/*
 * Runs the header panel of a standing pickup: charge branch, customer, department, service type,
 * dates and hours. Each code box has an exit handler for typed codes and a button handler for the
 * list; both write the code to the shared row, read it back into the box and start the same chain
 * of effects. A change of branch clears the customer, a change of customer clears the department,
 * and either may refill one side's address and the notices through the callbacks in Contexto. The
 * window's strContenido holds the last accepted code, which is how an exit tells a real change
 * from a mere visit.
 */
#include "pickups/standing/CabeceraRecFija.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/CamposPanel.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

namespace {

// Entries with a field name are bound to the row through the data source. The description boxes,
// such as edCodCli, have none, so code must fill and clear them. The control names are looked up
// as text throughout this class, so a rename here must be made there too.
const QList<CampoPanel> camposCabeceraRecFija{
    {u"lbCodAgeCargo"_s, {}, u"Age. cargo"_s, true}, {u"bebdCodAgeCargo"_s, u"V_COD_AGE_CARGO"_s}, {u"edCodAgeCargo"_s, {}},
    {u"lbCodCli"_s, {}, u"Cliente"_s, true}, {u"bebdCodCli"_s, u"V_COD_CLI"_s}, {u"edCodCli"_s, {}},
    {u"lbCodCliDep"_s, {}, u"Departamento"_s, true}, {u"bebdCodCliDep"_s, u"V_COD_CLI_DEP"_s}, {u"edCodCliDep"_s, {}},
    {u"lbCodTipoServ"_s, {}, u"Tipo servicio"_s, true}, {u"bebdCodTipoServ"_s, u"V_COD_TIPO_SERV"_s}, {u"edCodTipoServ"_s, {}},
    {u"lbFecIni"_s, {}, u"Fecha inicio"_s, true}, {u"cdbdeFecIni"_s, u"D_FEC_INI"_s},
    {u"lbFecFin"_s, {}, u"Fecha fin"_s}, {u"cdbdeFecFin"_s, u"D_FEC_FIN"_s},
    {u"lbManana"_s, {}, u"Mañana"_s, true}, {u"cdbteHoraRecIni"_s, u"SD_HORA_REC_INI"_s},
    {u"lbMananaA"_s, {}, u"a"_s}, {u"cdbteHoraRecFin"_s, u"SD_HORA_REC_FIN"_s}, {u"lbMananaH"_s, {}, u"h"_s},
    {u"lbTarde"_s, {}, u"Tarde"_s, true}, {u"cdbteHoraRecIniTarde"_s, u"SD_HORA_REC_INI_TARDE"_s},
    {u"lbTardeA"_s, {}, u"a"_s}, {u"cdbteHoraRecFinTarde"_s, u"SD_HORA_REC_FIN_TARDE"_s}, {u"lbTardeH"_s, {}, u"h"_s},
};

// The label, code and description of the charge branch are enabled together, under a stricter rule
// than the rest of the header.
const QStringList agenciaCargoRecFija{u"lbCodAgeCargo"_s, u"bebdCodAgeCargo"_s, u"edCodAgeCargo"_s};

// Accepts null because edit() gives null for a control that is not a line edit.
void vaciaRecFija(QLineEdit* e)
{
    if (e)
        e->clear();
}

} // namespace

// The controls are built here, while the signals are connected later in Crea, which relies on them
// existing.
CabeceraRecFija::CabeceraRecFija(TfFormBase& ventana, RecFijaMostrada& recfija, widgets::DataSource& fuente, Contexto contexto,
                                 QWidget* padre)
    : QWidget(padre), m_ventana(ventana), m_recfija(recfija), m_contexto(std::move(contexto))
{
    setObjectName(QString::fromUtf16(Nombre));
    ConstruyeCampos(*this, camposCabeceraRecFija, &fuente);
}

widgets::ButtonEdit* CabeceraRecFija::codigo(const QString& nombre) const
{
    // Gives null if the control is of another class, so the names passed must be those of code
    // boxes.
    return qobject_cast<widgets::ButtonEdit*>(Control(nombre));
}

QLineEdit* CabeceraRecFija::edit(const QString& nombre) const
{
    return qobject_cast<QLineEdit*>(Control(nombre));
}

MemTable& CabeceraRecFija::fila() const
{
    return m_recfija.Tabla();
}

bool CabeceraRecFija::cargoPropio() const
{
    // Compares the text in the box with the session's branch. The answer decides which tables
    // serve customers and departments: the maintenance ones for the session's own branch, the
    // query ones for another.
    return codigo(u"bebdCodAgeCargo"_s)->text() == SesionActiva.CodAgencia;
}

void CabeceraRecFija::Crea(ComandosFormulario&)
{
    // Ties one code box to a pair of members: the first runs when the box is left, the second when
    // its button is pressed.
    const auto conecta = [this](const QString& nombre, void (CabeceraRecFija::*salida)(), void (CabeceraRecFija::*lista)()) {
        ConectaCodigo(m_ventana, *codigo(nombre), [this, salida] { (this->*salida)(); }, [this, lista] { (this->*lista)(); });
    };
    conecta(u"bebdCodAgeCargo"_s, &CabeceraRecFija::bebdCodAgeCargoExit, &CabeceraRecFija::bebdCodAgeCargoPropertiesButtonClick);
    conecta(u"bebdCodCli"_s, &CabeceraRecFija::bebdCodCliExit, &CabeceraRecFija::bebdCodCliPropertiesButtonClick);
    conecta(u"bebdCodCliDep"_s, &CabeceraRecFija::bebdCodCliDepExit, &CabeceraRecFija::bebdCodCliDepPropertiesButtonClick);
    conecta(u"bebdCodTipoServ"_s, &CabeceraRecFija::bebdCodTipoServExit, &CabeceraRecFija::bebdCodTipoServPropertiesButtonClick);
    // With this as context object, Qt drops the connection when the panel is destroyed.
    connect(&m_recfija, &RecFijaMostrada::edicionCambiada, this, [this] { sigueEdicion(); });
    // The signal reports only later changes, so the state at creation is applied by hand.
    sigueEdicion();
}

void CabeceraRecFija::sigueEdicion()
{
    const bool editando = m_recfija.Editando();
    // Disabling the panel disables its children as well. That is why the service type loop below
    // can enable its controls without asking whether the row is being edited.
    setEnabled(editando);
    // The charge branch can be changed only in a new standing pickup; while an existing one is
    // edited it stays locked.
    for (const QString& n : agenciaCargoRecFija)
        Control(n)->setEnabled(editando && m_recfija.Operacion() == OperacionRecFija::Nueva);
    // The Tralvo row's service type is not edited here.
    for (const QString& n : {u"lbCodTipoServ"_s, u"bebdCodTipoServ"_s, u"edCodTipoServ"_s})
        Control(n)->setEnabled(!m_recfija.Tralvo());
}

QWidget* CabeceraRecFija::PrimerFoco() const
{
    // Takes the first box that can be used, so a locked or hidden customer passes the focus on to
    // the service type. isVisibleTo also works before the window is shown, when isVisible would
    // still be false.
    for (const QString& n : {u"bebdCodCli"_s, u"bebdCodTipoServ"_s, u"cdbdeFecIni"_s})
        if (QWidget* w = Control(n); w && w->isEnabled() && w->isVisibleTo(window()))
            return w;
    // The start date is the fallback even if it is disabled, so the caller gets a control in every
    // case.
    return Control(u"cdbdeFecIni"_s);
}

QString CabeceraRecFija::PreguntaCliente(bool origen)
{
    return origen ? u"¿Desea cargar los datos del cliente en origen?"_s : u"¿Desea cargar los datos del cliente en destino?"_s;
}

bool CabeceraRecFija::LadoClienteOrigen() const
{
    // B_REC_PROG_WEB decides which address belongs to the customer: the origin when it is set, the
    // destination otherwise.
    return m_recfija.Marca(u"B_REC_PROG_WEB"_s);
}

bool CabeceraRecFija::ConfirmaSobrescribirDireccion(const QString& pregunta) const
{
    // The suffix limits the check to the address fields of the customer's side, the same side
    // cargaLado will write.
    return ConfirmaSobrescribir(fila(), ConSufijo(LadoClienteOrigen() ? u"_ORI"_s : u"_DES"_s), pregunta);
}

void CabeceraRecFija::CargaOrigenCliente(const MemTable* origen, bool limpiar)
{
    // Each address field goes to the column of the same name plus _ORI. Clearing, a null source or
    // a column the source lacks all write an empty text, so nothing of the former address
    // survives.
    for (const QString& c : CamposDireccion())
        Escribe(fila(), c + u"_ORI"_s, limpiar || !origen || !origen->hasField(c) ? QString() : Texto(*origen, c));
    // The callback is told only of a load, not of a clearing; true means the origin side.
    if (!limpiar && m_contexto.ladoCargado)
        m_contexto.ladoCargado(true);
}

void CabeceraRecFija::CargaDestinoCliente(const MemTable* origen, bool limpiar)
{
    // Mirrors CargaOrigenCliente for the _DES columns, and reports the side as false.
    for (const QString& c : CamposDireccion())
        Escribe(fila(), c + u"_DES"_s, limpiar || !origen || !origen->hasField(c) ? QString() : Texto(*origen, c));
    if (!limpiar && m_contexto.ladoCargado)
        m_contexto.ladoCargado(false);
}

void CabeceraRecFija::cargaLado(const MemTable* origen, bool limpiar)
{
    // The side is read from the row at each call, so it follows the mark's current value.
    if (LadoClienteOrigen())
        CargaOrigenCliente(origen, limpiar);
    else
        CargaDestinoCliente(origen, limpiar);
}

void CabeceraRecFija::avisos(const MemTable* origen, bool limpiar)
{
    // The callback is optional; without it a change of customer just leaves the notices alone.
    if (m_contexto.cargaAvisosCliente)
        m_contexto.cargaAvisosCliente(origen, limpiar);
}

// --- charge branch ---

ReglaAgencia CabeceraRecFija::reglaCargo()
{
    // A new rule is made for each event. It reaches the row through a function, so it asks for the
    // table when it needs it rather than holding a reference.
    return ReglaAgencia({m_ventana, m_recfija.Consultas().tbConsAgencias, [this]() -> MemTable& { return fila(); }, u"V_COD_AGE_CARGO"_s,
                         codigo(u"bebdCodAgeCargo"_s), edit(u"edCodAgeCargo"_s), QString::fromUtf16(AgenciasActivas)});
}

void CabeceraRecFija::cambioAgenciaCargo()
{
    // Customer and department codes belong to a branch, so both go when it changes. Their
    // description boxes are not bound to the row and must be emptied separately. The address and
    // the notices follow without the question asked on a change of customer.
    Escribe(fila(), u"V_COD_CLI"_s, QString());
    vaciaRecFija(edit(u"edCodCli"_s));
    Escribe(fila(), u"V_COD_CLI_DEP"_s, QString());
    vaciaRecFija(edit(u"edCodCliDep"_s));
    cargaLado(nullptr, true);
    avisos(nullptr, true);
}

void CabeceraRecFija::bebdCodAgeCargoExit()
{
    // An exit without a result counts as no change, so the customer is kept.
    if (reglaCargo().Salida().value_or(false))
        cambioAgenciaCargo();
}

void CabeceraRecFija::bebdCodAgeCargoPropertiesButtonClick()
{
    // The same rule object is used for the list, the change test and the code, since it carries
    // the outcome of this choice.
    ReglaAgencia regla = reglaCargo();
    if (!regla.Lista() || !regla.Cambiado())
        return;
    cambioAgenciaCargo();
    // Records the chosen code as the content already dealt with, as the other list handlers do.
    m_ventana.setStrContenido(regla.Codigo());
}

// --- customer and department ---

void CabeceraRecFija::cambioCliente(MemTable& tabla, bool propia)
{
    // The department belonged to the former customer, so it is cleared before the new one's data
    // is offered.
    Escribe(fila(), u"V_COD_CLI_DEP"_s, QString());
    vaciaRecFija(edit(u"edCodCliDep"_s));
    // An emptied customer empties its side, after the same question.
    const bool vacio = Texto(fila(), u"V_COD_CLI"_s).isEmpty();
    // A "no" keeps the address but does not stop the notices: they are loaded from an own
    // customer, and cleared for an emptied code or another branch's customer.
    if (ConfirmaSobrescribirDireccion(PreguntaCliente(LadoClienteOrigen())))
        cargaLado(&tabla, vacio);
    // Another branch's customer brings no notice settings.
    avisos(propia && !vacio ? &tabla : nullptr, vacio || !propia);
}

void CabeceraRecFija::bebdCodCliExit()
{
    widgets::ButtonEdit* e = codigo(u"bebdCodCli"_s);
    // The content held by the window is the code from before the user typed, as the box already
    // shows the new one.
    const QString antes = m_ventana.strContenido();
    if (e->text() == antes)
        return;
    const bool propia = cargoPropio();
    MemTable& tabla = propia ? m_recfija.Mantenimientos().tbClientes : m_recfija.Consultas().tbConsClientes;
    // The query table serves one branch at a time, so its branch parameter must be set before the
    // code is validated against it.
    if (!propia)
        AlineaParametros(tabla, {{u"V_COD_AGE"_s, codigo(u"bebdCodAgeCargo"_s)->text()}});
    ValidaCodigoTabla(tabla, &fila(), {core::Variant(e->text())}, u"V_COD"_s, QString(), !propia, {u"V_COD"_s}, {u"V_COD_CLI"_s},
                      {edit(u"edCodCli"_s)}, {u"V_NOM"_s});
    // The box takes what validation left in the row, which may not be what was typed. If that is
    // again the former code, nothing has changed and the address is not offered.
    e->setText(Texto(fila(), u"V_COD_CLI"_s));
    if (e->text() == antes)
        return;
    // cargaLado and the notices read the table's current row, so it must stand on the customer
    // first.
    if (!e->text().isEmpty() && tabla.isActive())
        tabla.locate(u"V_COD"_s, core::Variant(e->text()));
    cambioCliente(tabla, propia);
}

void CabeceraRecFija::bebdCodCliPropertiesButtonClick()
{
    widgets::ButtonEdit* e = codigo(u"bebdCodCli"_s);
    // Here the box still shows the old code when the button is pressed, so its own text serves for
    // the comparison.
    const QString antes = e->text();
    const bool propia = cargoPropio();
    bool elegido = false;
    if (propia) {
        elegido = EjecutaLista(u"TfManClientes"_s, &fila(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s}, {edit(u"edCodCli"_s)}, u"V_NOM"_s,
                               QString(), false, u"bbtnCliente"_s, u"Clientes"_s);
    } else {
        // Set before the list opens, so that it offers the customers of the charge branch in the
        // box.
        AlineaParametros(m_recfija.Consultas().tbConsClientes, {{u"V_COD_AGE"_s, codigo(u"bebdCodAgeCargo"_s)->text()}});
        elegido = EjecutaLista(u"TfManConsClientes"_s, &fila(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s}, {edit(u"edCodCli"_s)},
                               u"V_NOM"_s, QString(), true);
    }
    if (!elegido)
        return;
    e->setText(Texto(fila(), u"V_COD_CLI"_s));
    // Keeps the later exit from treating the chosen code as a typed change and asking the address
    // question a second time.
    m_ventana.setStrContenido(e->text());
    if (e->text() == antes)
        return;
    MemTable& tabla = propia ? m_recfija.Mantenimientos().tbClientes : m_recfija.Consultas().tbConsClientes;
    // The list returns only the code and the name; the address and notice columns are read from
    // the table row found here.
    if (tabla.isActive())
        tabla.locate(u"V_COD"_s, core::Variant(e->text()));
    cambioCliente(tabla, propia);
}

void CabeceraRecFija::bebdCodCliDepExit()
{
    widgets::ButtonEdit* e = codigo(u"bebdCodCliDep"_s);
    const QString antes = m_ventana.strContenido();
    if (e->text() == antes)
        return;
    const QString cliente = codigo(u"bebdCodCli"_s)->text();
    const bool propia = cargoPropio();
    // For the own branch the departments are narrowed by a filter on the customer; for another
    // branch the customer and the branch go as parameters.
    MemTable& tabla = propia ? m_recfija.Mantenimientos().tbCliDep : m_recfija.Consultas().tbConsCliDep;
    if (propia) {
        ValidaCodigoTabla(tabla, &fila(), {core::Variant(e->text())}, u"V_COD"_s, FiltroCliente(cliente), false, {u"V_COD"_s},
                          {u"V_COD_CLI_DEP"_s}, {edit(u"edCodCliDep"_s)}, {u"V_NOM"_s});
    } else {
        AlineaParametros(tabla, {{u"V_COD_CLI"_s, cliente}, {u"V_COD_AGE"_s, codigo(u"bebdCodAgeCargo"_s)->text()}});
        ValidaCodigoTabla(tabla, &fila(), {core::Variant(e->text())}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s},
                          {edit(u"edCodCliDep"_s)}, {u"V_NOM"_s});
    }
    e->setText(Texto(fila(), u"V_COD_CLI_DEP"_s));
    if (e->text() == antes)
        return;
    const QString pregunta = PreguntaCliente(LadoClienteOrigen());
    if (!e->text().isEmpty()) {
        if (!propia)
            tabla.locate(u"V_COD"_s, core::Variant(e->text()));
        // The department's address takes the place of the customer's on the same side. As with the
        // customer, a "no" still lets the notices change.
        if (ConfirmaSobrescribirDireccion(pregunta))
            cargaLado(&tabla, false);
        avisos(propia ? &tabla : nullptr, !propia);
        return;
    }
    // The department emptied: the customer's address is offered again.
    if (!ConfirmaSobrescribirDireccion(pregunta))
        return;
    // Reached only after a "yes": a refusal returns above with both the address and the notices
    // unchanged.
    MemTable& clientes = propia ? m_recfija.Mantenimientos().tbClientes : m_recfija.Consultas().tbConsClientes;
    if (!clientes.isActive())
        clientes.open();
    // locate both checks that the customer exists and places the row cargaLado reads; if it is not
    // found the address stays.
    if (!cliente.isEmpty() && clientes.locate(u"V_COD"_s, core::Variant(cliente)))
        cargaLado(&clientes, false);
    // With an own customer the notices go back to that customer's settings; without a customer, or
    // with another branch's, they are cleared.
    avisos(propia && !cliente.isEmpty() ? &clientes : nullptr, cliente.isEmpty() || !propia);
}

void CabeceraRecFija::bebdCodCliDepPropertiesButtonClick()
{
    widgets::ButtonEdit* e = codigo(u"bebdCodCliDep"_s);
    // As in the customer's list, the old code is taken from the box before the list can replace
    // it.
    const QString antes = e->text();
    const bool propia = cargoPropio();
    const QString cliente = codigo(u"bebdCodCli"_s)->text();
    MemTable& tabla = propia ? m_recfija.Mantenimientos().tbCliDep : m_recfija.Consultas().tbConsCliDep;
    bool elegido = false;
    if (propia) {
        elegido = EjecutaLista(u"TfManCliDep"_s, &fila(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s}, {edit(u"edCodCliDep"_s)},
                               u"V_NOM"_s, FiltroCliente(cliente), false);
    } else {
        // Both parameters are needed, since a department is identified within its customer and
        // branch.
        AlineaParametros(tabla, {{u"V_COD_CLI"_s, cliente}, {u"V_COD_AGE"_s, codigo(u"bebdCodAgeCargo"_s)->text()}});
        elegido = EjecutaLista(u"TfManConsCliDep"_s, &fila(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s}, {edit(u"edCodCliDep"_s)},
                               u"V_NOM"_s, QString(), true);
    }
    if (!elegido)
        return;
    e->setText(Texto(fila(), u"V_COD_CLI_DEP"_s));
    // Done before the early return, so that choosing the same department again also leaves the
    // window's content in step with the box.
    m_ventana.setStrContenido(e->text());
    if (e->text() == antes || e->text().isEmpty())
        return;
    if (tabla.isActive())
        tabla.locate(u"V_COD"_s, core::Variant(e->text()));
    if (ConfirmaSobrescribirDireccion(PreguntaCliente(LadoClienteOrigen())))
        cargaLado(&tabla, false);
    // The notices follow the chosen department whether or not its address was accepted; for
    // another branch they are cleared.
    avisos(propia ? &tabla : nullptr, !propia);
}

// --- service type ---

void CabeceraRecFija::cambioTipoServicio()
{
    MemTable& tipos = m_recfija.Consultas().tbConsTipoServ;
    const QString tipo = Texto(fila(), u"V_COD_TIPO_SERV"_s);
    // An international service has no destination province and a national one no country, so the
    // field that no longer applies is emptied. If the type is empty or not found, both stay.
    if (!tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo))) {
        if (Marca(tipos, u"B_INTERNACIONAL"_s))
            Escribe(fila(), u"V_COD_PRO_DES"_s, QString());
        else
            Escribe(fila(), u"V_COD_PAIS"_s, QString());
    }
    // The validation and the list work with the filter B_ACTIVO = True on this shared table. It is
    // removed at the end so that a type no longer active can still be found when an older row is
    // described.
    tipos.setFiltered(false);
    tipos.setFilter(QString());
    if (m_contexto.configuraPais)
        m_contexto.configuraPais();
}

void CabeceraRecFija::bebdCodTipoServExit()
{
    widgets::ButtonEdit* e = codigo(u"bebdCodTipoServ"_s);
    // Leaving the box without a change must not reach cambioTipoServicio, which could empty the
    // country or the province.
    if (e->text() == m_ventana.strContenido())
        return;
    ValidaCodigoTabla(m_recfija.Consultas().tbConsTipoServ, &fila(), {core::Variant(e->text())}, u"V_COD"_s, u"B_ACTIVO = True"_s, false,
                      {u"V_COD"_s}, {u"V_COD_TIPO_SERV"_s}, {edit(u"edCodTipoServ"_s)}, {u"V_DES"_s});
    e->setText(Texto(fila(), u"V_COD_TIPO_SERV"_s));
    cambioTipoServicio();
}

void CabeceraRecFija::bebdCodTipoServPropertiesButtonClick()
{
    if (!EjecutaLista(u"TfManConsTipoServ"_s, &fila(), {u"V_COD"_s}, {u"V_COD_TIPO_SERV"_s}, {u"V_DES"_s}, {edit(u"edCodTipoServ"_s)},
                      u"V_DES"_s, u"B_ACTIVO = True"_s, false))
        return;
    // The list writes to the row, so the box and the window's content are brought into line before
    // the effects run.
    codigo(u"bebdCodTipoServ"_s)->setText(Texto(fila(), u"V_COD_TIPO_SERV"_s));
    m_ventana.setStrContenido(codigo(u"bebdCodTipoServ"_s)->text());
    cambioTipoServicio();
}

void CabeceraRecFija::CargaDescripciones(bool limpiar)
{
    // Emptied first in every case, so that a row without a customer or department does not show
    // the names of the row before.
    for (const QString& n : {u"edCodAgeCargo"_s, u"edCodCli"_s, u"edCodCliDep"_s, u"edCodTipoServ"_s})
        vaciaRecFija(edit(n));
    // Clearing, or having no row, ends here with the four boxes blank.
    if (limpiar || !m_recfija.ConFila())
        return;
    MemTable& f = fila();
    // Looks up a name and puts it in the box without writing to the row, so it can be used while
    // browsing. An empty code is not looked up and its box stays blank.
    const auto describe = [](MemTable& tabla, const QString& codigo, const QString& filtro, QLineEdit* nombre, const QString& campo) {
        if (!codigo.isEmpty())
            ValidaCodigoEdits(tabla, {core::Variant(codigo)}, u"V_COD"_s, filtro, true, {nombre}, {campo});
    };
    TfcdmConsultas& c = m_recfija.Consultas();
    TfcdmMantenimientos& m = m_recfija.Mantenimientos();
    describe(c.tbConsAgencias, Texto(f, u"V_COD_AGE_CARGO"_s), QString(), edit(u"edCodAgeCargo"_s), u"V_NOM"_s);
    describe(c.tbConsTipoServ, Texto(f, u"V_COD_TIPO_SERV"_s), QString(), edit(u"edCodTipoServ"_s), u"V_DES"_s);
    // Uses the branch stored in the row, where cargoPropio uses the text of the box.
    const bool propia = Texto(f, u"V_COD_AGE_CARGO"_s) == SesionActiva.CodAgencia;
    const QString cliente = Texto(f, u"V_COD_CLI"_s);
    if (propia) {
        describe(m.tbClientes, cliente, QString(), edit(u"edCodCli"_s), u"V_NOM"_s);
        // A department code is looked up within its customer, hence the filter.
        describe(m.tbCliDep, Texto(f, u"V_COD_CLI_DEP"_s), FiltroCliente(cliente), edit(u"edCodCliDep"_s), u"V_NOM"_s);
    } else {
        // Each query table gets its parameters just before its lookup. For a session of branch
        // "28" and a row of branch "08", the customers are asked for "08", then the departments
        // for that customer and "08".
        AlineaParametros(c.tbConsClientes, {{u"V_COD_AGE"_s, Texto(f, u"V_COD_AGE_CARGO"_s)}});
        describe(c.tbConsClientes, cliente, QString(), edit(u"edCodCli"_s), u"V_NOM"_s);
        AlineaParametros(c.tbConsCliDep, {{u"V_COD_CLI"_s, cliente}, {u"V_COD_AGE"_s, Texto(f, u"V_COD_AGE_CARGO"_s)}});
        describe(c.tbConsCliDep, Texto(f, u"V_COD_CLI_DEP"_s), QString(), edit(u"edCodCliDep"_s), u"V_NOM"_s);
    }
}
