/*
 * Reacts to the branch, customer and department codes typed or picked in a pickup's header. An
 * exit or list handler checks the code against a lookup table, which writes code and name into the
 * pickup or destination row. The handler then reads the row back and compares it with the form's
 * stored text to see whether anything changed. A changed customer or department refills one
 * address block, the origin for web pickups and the destination otherwise, and that block's branch
 * and province are resolved again from its address. The branches then decide the "Interciudad"
 * box. Conecta has to run once the controls exist, and the row must be written before any step
 * that reads it.
 */
#include "pickups/form/CamposClienteRecogida.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

namespace recogidas {

namespace {

// Null edits are accepted, so callers can pass optional controls without testing them first.
void vacia(QLineEdit* edit)
{
    if (edit)
        edit->clear();
}

} // namespace

// The context holds references to the form and to the shown pickup and owns neither, so both must
// outlive this object.
CamposClienteRecogida::CamposClienteRecogida(Contexto contexto) : m_c(std::move(contexto)) {}

MemTable& CamposClienteRecogida::recogidas() const
{
    return m_c.recogida.Recogidas();
}

bool CamposClienteRecogida::enDestinos() const
{
    // Three conditions in order: a layout callback was given, it reports the several-destinations
    // layout, and the destinations table exists. The last one is what lets filaDestino dereference
    // the pointer.
    return m_c.modoDestinos && m_c.modoDestinos() && m_c.recogida.Destinos();
}

MemTable& CamposClienteRecogida::filaDestino() const
{
    // The two rows name their columns differently: the destinations row has V_COD_AGE where the
    // pickup row has V_COD_AGE_DES. Code that writes through this reference must choose its suffix
    // with the same enDestinos() answer.
    return enDestinos() ? *m_c.recogida.Destinos() : recogidas();
}

bool CamposClienteRecogida::web() const
{
    // This flag decides which block belongs to the customer: set means the origin (_ORI columns),
    // clear means the destination.
    return Marca(recogidas(), u"B_REC_PROG_WEB"_s);
}

bool CamposClienteRecogida::agenciaPropia() const
{
    // The edit's text wins over the row, so a branch that is on screen but not yet written already
    // counts. The column is read only when there is no edit.
    const QString cargo = m_c.controles.agenciaCargo ? m_c.controles.agenciaCargo->text() : Texto(recogidas(), u"V_COD_AGE_CARGO"_s);
    return cargo == SesionActiva.CodAgencia;
}

QString CamposClienteRecogida::contenido() const
{
    // The exit handlers compare an edit with this text to detect a change, and the list handlers
    // store the picked code in it so that the following exit finds nothing new.
    return m_c.form.strContenido();
}

void CamposClienteRecogida::setContenido(const QString& texto)
{
    m_c.form.setStrContenido(texto);
}

const QList<CamposClienteRecogida::BotonCopiar>& CamposClienteRecogida::BotonesCopiar()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<BotonCopiar> botones{
        {u"bCopiarRef"_s, u"Copiar referencia"_s, u"cdbeRef"_s},
        {u"bCopiarRef2"_s, u"Copiar referencia 2"_s, u"cdbeRef2"_s},
        {u"bCopiarRef3"_s, u"Copiar referencia 3"_s, u"cdbeRef3"_s},
        {u"bCopiarTlfOri"_s, u"Copiar teléfono origen"_s, u"cdbeTlfOri"_s},
        {u"bCopiarTlfDes"_s, u"Copiar teléfono destino"_s, u"cdbeTlfDes"_s},
        {u"bCopiarRemitente"_s, u"Copiar remitente"_s, u"bebdNomOri"_s},
        {u"bCopiarOriEmalis"_s, u"Copar email del remitente"_s, u"cdbeOriEmails"_s},
    };
    return botones;
}

void CamposClienteRecogida::Copia(const QLineEdit& edit)
{
    QGuiApplication::clipboard()->setText(edit.text());
}

const QList<CampoRecogida>& CamposClienteRecogida::Campos()
{
    static const QList<CampoRecogida> campos{{u"lbCliAutRecASuCar"_s, {}, {}, true}};
    return campos;
}

QString CamposClienteRecogida::PreguntaCliente(bool origen)
{
    // Callers pass web(), so the side named in the question is the block that would be
    // overwritten.
    return origen ? u"¿Desea cargar los datos del cliente en origen?"_s : u"¿Desea cargar los datos del cliente en destino?"_s;
}

QString CamposClienteRecogida::PreguntaDepartamento(bool origen)
{
    return origen ? u"¿Desea cargar los datos del departamento en origen?"_s : u"¿Desea cargar los datos del departamento en destino?"_s;
}

void CamposClienteRecogida::Conecta()
{
    const Controles& k = m_c.controles;
    // Binds one code edit to its pair of handlers, given as member pointers; a null edit is
    // skipped. The lambdas keep a plain pointer to this object, so it must live for as long as the
    // form and its edits can emit signals.
    const auto codigo = [this](widgets::ButtonEdit* edit, void (CamposClienteRecogida::*salida)(),
                               void (CamposClienteRecogida::*lista)()) {
        if (!edit)
            return;
        ConectaCodigo(m_c.form, *edit, [this, salida] { (this->*salida)(); }, [this, lista] { (this->*lista)(); });
        // Every change of a branch's text decides "Interciudad" again.
        if (salida != &CamposClienteRecogida::bebdCodCliExit && salida != &CamposClienteRecogida::bebdCodCliDepExit)
            QObject::connect(edit, &QLineEdit::textChanged, &m_c.form, [this] { CalculaInterciudad(); });
    };
    codigo(k.agenciaCargo, &CamposClienteRecogida::bebdCodAgeCargoExit, &CamposClienteRecogida::bebdCodAgeCargoPropertiesButtonClick);
    codigo(k.agenciaOrigen, &CamposClienteRecogida::bebdCodAgeOriExit, &CamposClienteRecogida::bebdCodAgeOriPropertiesButtonClick);
    codigo(k.agenciaDestino, &CamposClienteRecogida::bebdCodAgeDesExit, &CamposClienteRecogida::bebdCodAgeDesPropertiesButtonClick);
    codigo(k.agenciaDestinos, &CamposClienteRecogida::bebdCodAgeDesDestinosExit,
           &CamposClienteRecogida::bebdCodAgeDesDestinosPropertiesButtonClick);
    codigo(k.cliente, &CamposClienteRecogida::bebdCodCliExit, &CamposClienteRecogida::bebdCodCliPropertiesButtonClick);
    codigo(k.departamento, &CamposClienteRecogida::bebdCodCliDepExit, &CamposClienteRecogida::bebdCodCliDepPropertiesButtonClick);
    // Bound to clicked because setChecked does not emit it. With toggled, the box being checked by
    // CalculaInterciudad would run chbInterciudadClick and wipe the destination.
    if (k.interciudad)
        QObject::connect(k.interciudad, &QCheckBox::clicked, &m_c.form,
                         [this](bool marcado) { TfFormBase::EjecutaComando([this, marcado] { chbInterciudadClick(marcado); }); });
}

// --- branches ---

ReglaAgencia CamposClienteRecogida::reglaAgencia(const QString& campo, bool destinos) const
{
    // The column name picks the controls: V_COD_AGE_CARGO the charge pair, V_COD_AGE_ORI the
    // origin pair, anything else a destination pair, where destinos separates the destinations row
    // from the single destination.
    const Controles& k = m_c.controles;
    widgets::ButtonEdit* codigo = campo == u"V_COD_AGE_CARGO" ? k.agenciaCargo
                                  : campo == u"V_COD_AGE_ORI" ? k.agenciaOrigen
                                  : destinos                  ? k.agenciaDestinos
                                                              : k.agenciaDestino;
    QLineEdit* nombre = campo == u"V_COD_AGE_CARGO" ? k.nombreAgenciaCargo
                        : campo == u"V_COD_AGE_ORI" ? k.nombreAgenciaOrigen
                        : destinos                  ? k.nombreAgenciaDestinos
                                                    : k.nombreAgenciaDestino;
    // The row is handed over as a callback, so it is looked up when the rule needs it. Without a
    // destinations table the callback falls back to the pickup row, which is why salidaAgencia and
    // listaAgencia stop earlier in that case.
    MemTable* destinosTabla = m_c.recogida.Destinos();
    return ReglaAgencia({m_c.form, m_c.recogida.Consultas().tbConsAgencias,
                         [this, destinos, destinosTabla]() -> MemTable& { return destinos && destinosTabla ? *destinosTabla : recogidas(); },
                         campo, codigo, nombre, QString::fromUtf16(destinos ? AgenciasActivasTexto : AgenciasActivas)});
}

void CamposClienteRecogida::finAgenciaCargo()
{
    // The label concerns customers charged to a branch other than the session's, so it needs both
    // a foreign charge branch and a customer. After cambioAgenciaCargo the customer is empty and
    // the label is hidden.
    MuestraAutorizacionCargoCliente(!agenciaPropia() && !Texto(recogidas(), u"V_COD_CLI"_s).isEmpty());
    if (m_c.hintCargo)
        m_c.hintCargo();
}

void CamposClienteRecogida::bebdCodAgeCargoExit()
{
    // Three outcomes: no value ends the handler, true means another branch and resets the
    // customer, false skips that reset but still refreshes the label, the hint and "Interciudad".
    const std::optional<bool> cambiado = reglaAgencia(u"V_COD_AGE_CARGO"_s, false).Salida();
    if (!cambiado)
        return;
    if (*cambiado)
        cambioAgenciaCargo();
    finAgenciaCargo();
    CalculaInterciudad();
}

void CamposClienteRecogida::bebdCodAgeCargoPropertiesButtonClick()
{
    // Picking the branch that was already there counts as no change, so the customer and its
    // address survive.
    ReglaAgencia regla = reglaAgencia(u"V_COD_AGE_CARGO"_s, false);
    if (!regla.Lista() || !regla.Cambiado())
        return;
    cambioAgenciaCargo();
    setContenido(regla.Codigo());
    finAgenciaCargo();
    CalculaInterciudad();
}

void CamposClienteRecogida::cambioAgenciaCargo()
{
    // Customers are looked up within their charge branch, so the old customer and department codes
    // lose their meaning with a new one. The customer side's address and the notices are emptied
    // with them, here without the overwrite question.
    MemTable& r = recogidas();
    Escribe(r, u"V_COD_CLI"_s, QString());
    vacia(m_c.controles.nombreCliente);
    Escribe(r, u"V_COD_CLI_DEP"_s, QString());
    vacia(m_c.controles.nombreDepartamento);
    if (web())
        CargaOrigenCliente(nullptr, true);
    else
        CargaDestinoCliente(nullptr, true);
    if (m_c.cargaAvisosCliente)
        m_c.cargaAvisosCliente(nullptr, true);
}

void CamposClienteRecogida::salidaAgencia(const QString& campo, bool destinos, const std::function<void()>& hint)
{
    if (destinos && !m_c.recogida.Destinos())
        return;
    // Tests only whether the optional holds a value. A result of false, meaning unchanged, still
    // goes on to the hint and "Interciudad".
    if (!reglaAgencia(campo, destinos).Salida())
        return;
    if (hint)
        hint();
    CalculaInterciudad();
}

void CamposClienteRecogida::listaAgencia(const QString& campo, bool destinos, const std::function<void()>& hint)
{
    if (destinos && !m_c.recogida.Destinos())
        return;
    // Unlike the charge branch's list, Cambiado is not consulted: no other field depends on these
    // branches, so picking the same one again merely refreshes the hint and the box.
    ReglaAgencia regla = reglaAgencia(campo, destinos);
    if (!regla.Lista())
        return;
    setContenido(regla.Codigo());
    if (hint)
        hint();
    CalculaInterciudad();
}

void CamposClienteRecogida::bebdCodAgeOriExit()
{
    salidaAgencia(u"V_COD_AGE_ORI"_s, false, m_c.hintOrigen);
}

void CamposClienteRecogida::bebdCodAgeOriPropertiesButtonClick()
{
    listaAgencia(u"V_COD_AGE_ORI"_s, false, m_c.hintOrigen);
}

void CamposClienteRecogida::bebdCodAgeDesExit()
{
    salidaAgencia(u"V_COD_AGE_DES"_s, false, m_c.hintDestino);
}

void CamposClienteRecogida::bebdCodAgeDesPropertiesButtonClick()
{
    listaAgencia(u"V_COD_AGE_DES"_s, false, m_c.hintDestino);
}

void CamposClienteRecogida::bebdCodAgeDesDestinosExit()
{
    // The destinations row keeps its branch in V_COD_AGE, without the _DES suffix of the pickup
    // row.
    salidaAgencia(u"V_COD_AGE"_s, true, m_c.hintDestino);
}

void CamposClienteRecogida::bebdCodAgeDesDestinosPropertiesButtonClick()
{
    listaAgencia(u"V_COD_AGE"_s, true, m_c.hintDestino);
}

// --- customer and department ---

MemTable& CamposClienteRecogida::clientes(bool propia)
{
    // The session's own branch reads the maintenance table; any other branch reads the lookup
    // table, which must first be given that branch through alineaClientes.
    return propia ? m_c.recogida.Mantenimientos().tbClientes : m_c.recogida.Consultas().tbConsClientes;
}

MemTable& CamposClienteRecogida::departamentos(bool propia)
{
    return propia ? m_c.recogida.Mantenimientos().tbCliDep : m_c.recogida.Consultas().tbConsCliDep;
}

void CamposClienteRecogida::alineaClientes()
{
    // Takes the branch from the edit, as agenciaPropia does, so the choice of table and its
    // parameter rest on the same text.
    AlineaParametros(m_c.recogida.Consultas().tbConsClientes, {{u"V_COD_AGE"_s, m_c.controles.agenciaCargo->text()}});
}

void CamposClienteRecogida::alineaDepartamentos()
{
    // A department is identified within a customer and a branch, so both go in as parameters. The
    // own-branch path narrows its table with FiltroCliente instead.
    AlineaParametros(m_c.recogida.Consultas().tbConsCliDep,
                     {{u"V_COD_CLI"_s, m_c.controles.cliente->text()}, {u"V_COD_AGE"_s, m_c.controles.agenciaCargo->text()}});
}

void CamposClienteRecogida::horasConcertadasNulas()
{
    // The agreed hours belong to the former customer, so they become null rather than an empty
    // text. The customer's list handler does this even when the list is cancelled; its exit
    // handler does not when the text is unchanged.
    Escribe(recogidas(), u"SD_HORA_CONC_INI"_s, core::Variant::null());
    Escribe(recogidas(), u"SD_HORA_CONC_FIN"_s, core::Variant::null());
}

// The two flags are separate because address and notices can part ways: for a customer of another
// branch the call is (row, false, true), which copies the address and empties the notices.
void CamposClienteRecogida::cargaLado(const MemTable* origen, bool limpiar, bool limpiarAvisos)
{
    if (web())
        CargaOrigenCliente(origen, limpiar);
    else
        CargaDestinoCliente(origen, limpiar);
    if (m_c.cargaAvisosCliente)
        m_c.cargaAvisosCliente(origen, limpiarAvisos);
}

void CamposClienteRecogida::cambioCliente(MemTable& tabla, bool propia, bool limpiar)
{
    // The department belonged to the previous customer, so it goes before anything is asked and
    // stays empty even if the user refuses the new address.
    Escribe(recogidas(), u"V_COD_CLI_DEP"_s, QString());
    vacia(m_c.controles.nombreDepartamento);
    // A customer of another branch never brings its notice defaults.
    if (ConfirmaSobrescribirDireccion(PreguntaCliente(web())))
        cargaLado(&tabla, limpiar, limpiar || !propia);
    // Read from the row after the lookup has written it. The time-band flag below comes from the
    // current row of tabla, so callers must have placed it on the customer; without a customer
    // that row is not read.
    const bool hay = !Texto(recogidas(), u"V_COD_CLI"_s).isEmpty();
    if (!propia)
        MuestraAutorizacionCargoCliente(hay);
    if (m_c.franjaCliente)
        m_c.franjaCliente(hay && Marca(tabla, u"B_FRANJA_HORARIA"_s));
}

void CamposClienteRecogida::bebdCodCliExit()
{
    widgets::ButtonEdit* edit = m_c.controles.cliente;
    if (edit->text() == contenido())
        return;
    const bool propia = agenciaPropia();
    MemTable& tabla = clientes(propia);
    if (!propia)
        alineaClientes();
    // The lookup copies V_COD into the row's V_COD_CLI and V_NOM into the name edit. The edit is
    // then refilled from the row, so what counts is the code the row ended up with. With "100"
    // stored and "200" typed, a row holding "200" leads to cambioCliente, while a row still
    // holding "100" is no change. An emptied edit passes limpiar as true.
    ValidaCodigoTabla(tabla, &recogidas(), {core::Variant(edit->text())}, u"V_COD"_s, QString(), !propia, {u"V_COD"_s}, {u"V_COD_CLI"_s},
                      {m_c.controles.nombreCliente}, {u"V_NOM"_s});
    edit->setText(Texto(recogidas(), u"V_COD_CLI"_s));
    if (edit->text() != contenido()) {
        // The restoring lookup leaves another branch's table where it was: the customer's row is
        // the one copied.
        if (!propia && !edit->text().isEmpty())
            tabla.locate(u"V_COD"_s, core::Variant(edit->text()));
        cambioCliente(tabla, propia, edit->text().isEmpty());
    }
    horasConcertadasNulas();
}

void CamposClienteRecogida::bebdCodCliPropertiesButtonClick()
{
    widgets::ButtonEdit* edit = m_c.controles.cliente;
    const bool propia = agenciaPropia();
    bool elegido = false;
    if (propia) {
        elegido = EjecutaLista(u"TfManClientes"_s, &recogidas(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s}, {m_c.controles.nombreCliente},
                               u"V_NOM"_s, QString(), false, u"bbtnCliente"_s, u"Clientes"_s);
    } else {
        alineaClientes();
        elegido = EjecutaLista(u"TfManConsClientes"_s, &recogidas(), {u"V_COD"_s}, {u"V_COD_CLI"_s}, {u"V_NOM"_s},
                               {m_c.controles.nombreCliente}, u"V_NOM"_s, QString(), true);
    }
    if (elegido) {
        edit->setText(Texto(recogidas(), u"V_COD_CLI"_s));
        if (edit->text() != contenido()) {
            // The list wrote the code into the pickup row, but cambioCliente copies from the
            // customer table's current row, so that table has to be moved to the same customer
            // first.
            MemTable& tabla = clientes(propia);
            if (tabla.isActive())
                tabla.locate(u"V_COD"_s, core::Variant(edit->text()));
            cambioCliente(tabla, propia, false);
        }
        // Must follow the comparison above: stored earlier, the two texts would be equal and the
        // customer's data would not be loaded. Stored here, it makes the next exit of the edit
        // return at once.
        setContenido(edit->text());
    } else if (m_c.franjaCliente) {
        m_c.franjaCliente(false);
    }
    horasConcertadasNulas();
    if (m_c.reglaFranja)
        m_c.reglaFranja();
}

void CamposClienteRecogida::cargaDepartamento(MemTable& tabla, bool propia)
{
    // Refusing leaves both the address and the notices as they were; the department code itself is
    // already in the row.
    if (!ConfirmaSobrescribirDireccion(PreguntaDepartamento(web())))
        return;
    cargaLado(&tabla, false, !propia);
}

void CamposClienteRecogida::bebdCodCliDepExit()
{
    widgets::ButtonEdit* edit = m_c.controles.departamento;
    if (edit->text() == contenido())
        return;
    // The own-branch lookup is filtered by this customer, and the same text later decides what is
    // offered if the department has been emptied.
    const QString cliente = m_c.controles.cliente->text();
    const bool propia = agenciaPropia();
    MemTable& tabla = departamentos(propia);
    if (propia) {
        ValidaCodigoTabla(tabla, &recogidas(), {core::Variant(edit->text())}, u"V_COD"_s, FiltroCliente(cliente), false, {u"V_COD"_s},
                          {u"V_COD_CLI_DEP"_s}, {m_c.controles.nombreDepartamento}, {u"V_NOM"_s});
    } else {
        alineaDepartamentos();
        ValidaCodigoTabla(tabla, &recogidas(), {core::Variant(edit->text())}, u"V_COD"_s, QString(), true, {u"V_COD"_s},
                          {u"V_COD_CLI_DEP"_s}, {m_c.controles.nombreDepartamento}, {u"V_NOM"_s});
    }
    edit->setText(Texto(recogidas(), u"V_COD_CLI_DEP"_s));
    if (edit->text() == contenido())
        return;
    if (!edit->text().isEmpty()) {
        // As with customers, the other branch's table is not left on the validated row, and
        // cargaDepartamento copies whichever row is current.
        if (!propia)
            tabla.locate(u"V_COD"_s, core::Variant(edit->text()));
        cargaDepartamento(tabla, propia);
        return;
    }
    // The department emptied: the customer's data are offered again.
    if (!ConfirmaSobrescribirDireccion(PreguntaCliente(web())))
        return;
    MemTable& cli = clientes(propia);
    if (!propia)
        alineaClientes();
    if (!cli.isActive())
        cli.open();
    const bool hay = !cliente.isEmpty() && cli.isActive() && cli.locate(u"V_COD"_s, core::Variant(cliente));
    // A customer code whose row can't be found leaves the block untouched, even though the user
    // agreed to reload it.
    if (!hay && !cliente.isEmpty())
        return;
    cargaLado(&cli, cliente.isEmpty() && propia, cliente.isEmpty() || !propia);
}

void CamposClienteRecogida::bebdCodCliDepPropertiesButtonClick()
{
    widgets::ButtonEdit* edit = m_c.controles.departamento;
    const bool propia = agenciaPropia();
    bool elegido = false;
    if (propia) {
        elegido = EjecutaLista(u"TfManCliDep"_s, &recogidas(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s},
                               {m_c.controles.nombreDepartamento}, u"V_NOM"_s, FiltroCliente(m_c.controles.cliente->text()), false);
    } else {
        alineaDepartamentos();
        elegido = EjecutaLista(u"TfManConsCliDep"_s, &recogidas(), {u"V_COD"_s}, {u"V_COD_CLI_DEP"_s}, {u"V_NOM"_s},
                               {m_c.controles.nombreDepartamento}, u"V_NOM"_s, QString(), true);
    }
    if (!elegido)
        return;
    // The row already holds the picked department, so the edit follows it. Comparing with the
    // stored text before updating that text is what lets a new department load its address.
    edit->setText(Texto(recogidas(), u"V_COD_CLI_DEP"_s));
    if (edit->text() != contenido()) {
        MemTable& tabla = departamentos(propia);
        if (tabla.isActive())
            tabla.locate(u"V_COD"_s, core::Variant(edit->text()));
        cargaDepartamento(tabla, propia);
    }
    setContenido(edit->text());
}

// --- the customer side's block ---

bool CamposClienteRecogida::ConfirmaSobrescribirDireccion(const QString& pregunta)
{
    // The customer side: the origin when the pickup was scheduled on the web (also with several
    // destinations), else the destination or the current destinations row.
    const bool origen = web();
    // Row and column list must be chosen together. For the postcode that is V_CP_ORI on the pickup
    // row for web pickups, V_CP on the destinations row, and V_CP_DES on the pickup row otherwise.
    const MemTable& fila = origen ? recogidas() : filaDestino();
    const QStringList campos = origen ? ConSufijo(u"_ORI"_s) : enDestinos() ? CamposDireccion() : ConSufijo(u"_DES"_s);
    return ConfirmaSobrescribir(fila, campos, pregunta);
}

void CamposClienteRecogida::validaAgencia(MemTable& fila, const QString& campo, QLineEdit* nombre)
{
    // Looks up the code already in the row and writes it back to the same column; the gain is the
    // branch name shown in nombre. It therefore has to run after the code is written or emptied.
    ValidaCodigoTabla(m_c.recogida.Consultas().tbConsAgencias, &fila, {core::Variant(Texto(fila, campo))}, u"V_COD"_s, QString(), true,
                      {u"V_COD"_s}, {campo}, {nombre}, {u"V_NOM"_s});
}

namespace {

// The towns and streets by postcode that the resolution reads, made when missing.
void preparaCallejero(TfcdmConsultas& c)
{
    // Address loads call this each time, so it returns at once when both postcode tables are
    // ready. Otherwise the town and street tables are opened before the postcode ones are
    // prepared.
    if (c.tbConsPoblaCP.isActive() && c.tbConsCallesCP.isActive())
        return;
    for (MemTable* t : {&c.tbConsPobla, &c.tbConsCalles})
        if (!t->isActive())
            t->open();
    c.PreparaIndicesCP();
}

} // namespace

void CamposClienteRecogida::CargaOrigenCliente(const MemTable* origen, bool limpiar)
{
    MemTable& r = recogidas();
    const QStringList campos = ConSufijo(u"_ORI"_s);
    // When emptying, origen is not read and may be null. The branch and province are not part of
    // the address list, so they are added to it by hand.
    if (limpiar) {
        for (const QString& c : campos + QStringList{u"V_COD_AGE_ORI"_s, u"V_COD_PRO_ORI"_s})
            Escribe(r, c, QString());
        vacia(m_c.controles.nombreAgenciaOrigen);
        if (m_c.controles.kmsOrigen)
            m_c.controles.kmsOrigen->setText(u"0"_s);
    } else {
        // Both lists run in parallel, so index i pairs V_CP in the source with V_CP_ORI in the
        // pickup. A missing source, row or field writes an empty text, so nothing of the previous
        // address remains mixed with the new one.
        for (qsizetype i = 0; i < campos.size(); ++i)
            Escribe(r, campos[i], origen && TablaConFila(*origen) && origen->hasField(CamposDireccion()[i]) ? origen->value(CamposDireccion()[i])
                                                                                                           : core::Variant(QString()));
        TfcdmConsultas& c = m_c.recogida.Consultas();
        preparaCallejero(c);
        // Resolves from the values just written to the row, so the copy has to come first. Branch
        // and province come from the result, not from the customer's own record.
        const DireccionResuelta d = ResuelveDireccion(Texto(r, u"V_CP_ORI"_s), Texto(r, u"V_POB_ORI"_s), Texto(r, u"V_DIR_ORI"_s),
                                                      Texto(r, u"V_NUM_ORI"_s), QString(), c.tbConsPoblaCP, c.tbConsCallesCP, nullptr);
        Escribe(r, u"V_COD_AGE_ORI"_s, d.agencia);
        Escribe(r, u"V_COD_PRO_ORI"_s, d.provincia);
        // The resolved distance is one way; it is doubled for the round trip and shown in whole
        // kilometres. For example 12.4 becomes 24.8 and is shown as 25.
        if (m_c.controles.kmsOrigen)
            m_c.controles.kmsOrigen->setText(QString::number(qRound64(Redondea(0, d.km * 2))));
    }
    validaAgencia(r, u"V_COD_AGE_ORI"_s, m_c.controles.nombreAgenciaOrigen);
    if (m_c.hintOrigen)
        m_c.hintOrigen();
    CalculaInterciudad();
}

void CamposClienteRecogida::CargaDestinoCliente(const MemTable* origen, bool limpiar)
{
    const bool destinos = enDestinos();
    MemTable& fila = filaDestino();
    // One suffix drives each column name below: with _DES the branch is V_COD_AGE_DES, with an
    // empty suffix it is V_COD_AGE.
    const QString sufijo = destinos ? QString() : u"_DES"_s;
    const QStringList campos = ConSufijo(sufijo);
    if (limpiar) {
        for (const QString& c : campos + QStringList{u"V_COD_AGE"_s + sufijo, u"V_COD_PRO"_s + sufijo})
            Escribe(fila, c, QString());
    } else {
        const bool conFila = origen && TablaConFila(*origen);
        for (qsizetype i = 0; i < campos.size(); ++i)
            Escribe(fila, campos[i],
                    conFila && origen->hasField(CamposDireccion()[i]) ? origen->value(CamposDireccion()[i]) : core::Variant(QString()));
        // A customer that collects its returns ("C") has them taken to its returns postcode.
        if (!destinos && conFila && origen->hasField(u"V_RECOGIDA"_s) && origen->hasField(u"V_CP_DEV"_s)
            && Texto(*origen, u"V_RECOGIDA"_s) == u"C" && !Texto(*origen, u"V_CP_DEV"_s).trimmed().isEmpty())
            Escribe(fila, u"V_CP_DES"_s, Texto(*origen, u"V_CP_DEV"_s));
        // Comes after the returns postcode has replaced V_CP_DES, so the branch and province are
        // those of the returns postcode. The country is read as V_COD_PAIS in both layouts and is
        // not changed by this load; the origin's resolution takes no country.
        TfcdmConsultas& c = m_c.recogida.Consultas();
        preparaCallejero(c);
        const DireccionResuelta d = ResuelveDireccion(Texto(fila, u"V_CP"_s + sufijo), Texto(fila, u"V_POB"_s + sufijo),
                                                      Texto(fila, u"V_DIR"_s + sufijo), Texto(fila, u"V_NUM"_s + sufijo),
                                                      Texto(fila, u"V_COD_PAIS"_s), c.tbConsPoblaCP, c.tbConsCallesCP, &c.tbConsPaises);
        Escribe(fila, u"V_COD_AGE"_s + sufijo, d.agencia);
        Escribe(fila, u"V_COD_PRO"_s + sufijo, d.provincia);
    }
    // The name edit must match the row that was filled, as the single destination and the
    // destinations row have one each.
    validaAgencia(fila, u"V_COD_AGE"_s + sufijo, destinos ? m_c.controles.nombreAgenciaDestinos : m_c.controles.nombreAgenciaDestino);
    if (m_c.hintDestino)
        m_c.hintDestino();
    CalculaInterciudad();
}

void CamposClienteRecogida::MuestraAutorizacionCargoCliente(bool mostrar)
{
    QLabel* etiqueta = m_c.controles.autorizacion;
    if (!etiqueta)
        return;
    // Visibility needs both the request and a user of type "3". For other users the text is still
    // worked out, but the label stays hidden.
    etiqueta->setVisible(mostrar && SesionActiva.TipoUsuario == u"3");
    if (!mostrar)
        return;
    MemTable& tabla = m_c.recogida.Consultas().tbConsClientes;
    if (!tabla.isActive()) {
        tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        tabla.open();
    }
    if (!tabla.locate(u"V_COD"_s, core::Variant(Texto(recogidas(), u"V_COD_CLI"_s))))
        return;
    const bool autoriza = Marca(tabla, u"B_AUT_REC_A_SU_CARGO"_s);
    etiqueta->setText(autoriza ? u"El cliente autoriza recogidas a su cargo."_s : u"El cliente no autoriza recogidas a su cargo."_s);
    etiqueta->setStyleSheet(autoriza ? u"color: #008000;"_s : u"color: #c00000;"_s);
}

void CamposClienteRecogida::CalculaInterciudad()
{
    QCheckBox* caja = m_c.controles.interciudad;
    if (!caja)
        return;
    // Reads the codes from the rows, not from the edits. A text change can arrive before its row
    // is written, so the handlers call this again after their lookup.
    const MemTable& r = recogidas();
    const QString cargo = Texto(r, u"V_COD_AGE_CARGO"_s).trimmed();
    const QString origen = Texto(r, u"V_COD_AGE_ORI"_s).trimmed();
    const QString destino = (enDestinos() ? Texto(filaDestino(), u"V_COD_AGE"_s) : Texto(r, u"V_COD_AGE_DES"_s)).trimmed();
    // A missing or blank branch leaves the box as it is. With charge, origin and destination 01,
    // 02 and 03 the box gets checked; with 01, 01 and 03 it gets unchecked.
    if (cargo.isEmpty() || origen.isEmpty() || destino.isEmpty())
        return;
    // Set without its click: only the user's check empties the destination.
    caja->setChecked(cargo != origen && cargo != destino && origen != destino);
}

void CamposClienteRecogida::chbInterciudadClick(bool marcado)
{
    // Unchecking restores nothing: the emptied destination has to be entered again.
    if (!marcado)
        return;
    const bool destinos = enDestinos();
    MemTable& fila = filaDestino();
    const QString sufijo = destinos ? QString() : u"_DES"_s;
    // Empties the address, branch and country columns. With the destination branch empty,
    // CalculaInterciudad returns early, so the user's check is not undone by the recalculation.
    for (const QString& c : ConSufijo(sufijo) + QStringList{u"V_COD_AGE"_s + sufijo, u"V_COD_PAIS"_s})
        Escribe(fila, c, QString());
    // The name edits are cleared separately, since they are filled from lookups and emptying the
    // code columns does not touch them here.
    vacia(destinos ? m_c.controles.nombreAgenciaDestinos : m_c.controles.nombreAgenciaDestino);
    vacia(destinos ? m_c.controles.nombrePaisDestinos : m_c.controles.nombrePais);
}

} // namespace recogidas
