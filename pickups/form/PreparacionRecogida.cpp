/*
 * Prepares the form for a new pickup, filled according to the opening mode: blank, with a default
 * vehicle, from a record or shipment, or as a copy of the pickup shown. Nuevo drives it all: it
 * saves what must survive, empties or opens the tables, appends the new rows, fills them and then
 * applies the customer's data and preferences. The copies kept in members between the saving and
 * the filling exist because both work on the same tables. Screen work goes through the callbacks
 * of the context, most of which may be unset and are then skipped.
 */
#include "pickups/form/PreparacionRecogida.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "pickups/form/CamposPreparacionRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"

using dataset::MemTable;
using namespace Qt::StringLiterals;

namespace recogidas {

namespace {

QString nombre(const CampoPreparacion& c)
{
    return QString::fromUtf16(c.campo);
}

// The column to read when the source is a destination row, whose name for the value may differ;
// without a separate name the field's own is used.
QString origen(const CampoPreparacion& c)
{
    return c.origen ? QString::fromUtf16(c.origen) : nombre(c);
}

bool esCliente()
{
    return SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
}

// A value is "set" for the preferences and the pending copies: neither null nor empty text.
bool vacio(const core::Variant& v)
{
    return v.isEmpty() || v.toString().isEmpty();
}

// The row being entered takes the value; a field the row lacks is left alone.
void pon(MemTable& tabla, const QString& campo, const core::Variant& valor)
{
    if (tabla.hasField(campo))
        AsignaValorCopiado(tabla, campo, valor);
}

// A table of the named fields, each of the type and size of its column in its source table.
std::unique_ptr<MemTable> copiaDefinida(const QString& nombreTabla, const QList<std::pair<QString, const MemTable*>>& campos)
{
    auto copia = std::make_unique<MemTable>();
    copia->setObjectName(nombreTabla);
    for (const auto& [campo, fuente] : campos) {
        const dataset::Field& f = fuente->field(campo);
        copia->addField(dataset::Field(f.name(), f.type(), f.size()));
    }
    // Set before the table opens, so no row added to this working copy is logged as a change.
    copia->setLogChanges(false);
    copia->open();
    return copia;
}

} // namespace

PreparacionRecogida::PreparacionRecogida(Contexto contexto) : m_ctx(std::move(contexto)) {}

PreparacionRecogida::~PreparacionRecogida() = default;

// Pads with zeros on the left to ten characters: 57 gives "0000000057". A number of more than ten
// digits is kept whole, not cut.
QString PreparacionRecogida::CodigoRecogida(qint64 valor)
{
    return QString::number(valor).rightJustified(10, u'0');
}

// The second argument names the key the table is emptied by: V_COD for the pickup itself,
// V_COD_REC for the tables that hang from it.
void PreparacionRecogida::VaciaTabla(MemTable& tabla, const QString& parametro)
{
    VaciaTablaSinRegistrar(tabla, {parametro});
}

void PreparacionRecogida::VaciaRecogida()
{
    VaciaTabla(m_ctx.recogida.Recogidas(), u"V_COD"_s);
}

void PreparacionRecogida::VaciaAvisos()
{
    if (MemTable* t = m_ctx.recogida.Tablas().tbRecAvisos)
        VaciaTabla(*t, u"V_COD_REC"_s);
}

void PreparacionRecogida::VaciaReferencias()
{
    if (MemTable* t = m_ctx.recogida.Tablas().tbRecRef)
        VaciaTabla(*t, u"V_COD_REC"_s);
}

void PreparacionRecogida::VaciaDestinos()
{
    if (MemTable* t = m_ctx.recogida.Destinos())
        VaciaTabla(*t, u"V_COD_REC"_s);
}

// Keeps the kilometres text for RestauraValoresIniciales; with no callback to read it, an empty
// text is kept.
void PreparacionRecogida::GuardaValoresIniciales()
{
    m_kmsIniciales = m_ctx.textoKms ? m_ctx.textoKms() : QString();
}

void PreparacionRecogida::RestauraValoresIniciales()
{
    if (m_ctx.ponKms)
        m_ctx.ponKms(m_kmsIniciales);
}

void PreparacionRecogida::PreparaRejillaBusqueda()
{
    if (m_ctx.preparaBusquedas)
        m_ctx.preparaBusquedas();
}

// The order matters throughout. The shown pickup is read before its tables are emptied, the rows
// are appended before they are filled, and the filling by mode comes before the customer step,
// which looks at the values already in the row.
void PreparacionRecogida::Nuevo()
{
    RecogidaMostrada& r = m_ctx.recogida;
    const TModoAperturaRecogidas modo = r.ModoApertura();
    const RasgosModoAperturaRecogidas& rasgos = Rasgos(modo);
    using N = RasgosModoAperturaRecogidas::Nuevo;
    PreparaRejillaBusqueda();
    // Before anything is emptied: what the new pickup takes from the shown one.
    if (rasgos.nuevo == N::DestinosPendientes) {
        CopiaRecogidaPendiente();
        CopiaRecDestinosPendientes();
    } else if (rasgos.nuevo == N::Copia) {
        leeCampos();
    }
    if (m_ctx.muestraCodigo)
        m_ctx.muestraCodigo({});
    // Tables already open are emptied in place; otherwise they are opened with no rows. In the
    // Tralvo mode the destinations are not touched.
    if (r.Recogidas().isActive()) {
        VaciaRecogida();
        VaciaAvisos();
        VaciaReferencias();
        if (!rasgos.tralvo)
            VaciaDestinos();
    } else if (m_ctx.abreTablasVacias) {
        m_ctx.abreTablasVacias();
    }
    MemTable& recogidas = r.Recogidas();
    recogidas.append();
    pon(recogidas, u"B_REC_PROG_WEB"_s, rasgos.tralvo);
    // Notices and references get their single row here, so the fillers can write into it directly.
    // Destinations get theirs later, one for each destination copied.
    for (MemTable* t : {r.Tablas().tbRecAvisos, r.Tablas().tbRecRef})
        if (t && t->isActive())
            t->append();
    r.setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecInsercion);
    rellenaPorModo();
    // This must follow rellenaPorModo, which picks its source from the mode still set, and precede
    // pasoCliente, which acts on moaRecRecogida. The local rasgos was taken from the starting
    // mode.
    if (rasgos.vuelveRecogida)
        r.setModoApertura(moaRecRecogida);
    if (m_ctx.muestraDestinosMultiples)
        m_ctx.muestraDestinosMultiples(false);
    pasoCliente();
    if (m_ctx.muestraAutorizacion) {
        const QString cargo = recogidas.value(u"V_COD_AGE_CARGO"_s).toString();
        // True when the charged agency is not the session's and a customer is set. With session
        // agency "001", a charge to "002" and customer "15" give true; the same charge without a
        // customer gives false.
        m_ctx.muestraAutorizacion(cargo != SesionActiva.CodAgencia && !recogidas.value(u"V_COD_CLI"_s).toString().isEmpty());
    }
    if (m_ctx.cierraDetalles)
        m_ctx.cierraDetalles();
    GuardaValoresIniciales();
    if (m_ctx.refresca)
        m_ctx.refresca();
    if (m_ctx.actualizaDestinos)
        m_ctx.actualizaDestinos();
    // The number is only displayed at this point; it is not written to the row here.
    if (m_ctx.proxContador && m_ctx.muestraCodigo)
        m_ctx.muestraCodigo(CodigoRecogida(m_ctx.proxContador(u"RECOGIDAS"_s)));
    if (m_ctx.hintsAgencias)
        m_ctx.hintsAgencias(recogidas.value(u"V_COD_AGE_CARGO"_s).toString(), recogidas.value(u"V_COD_AGE_ORI"_s).toString());
    if (m_ctx.ponKms)
        m_ctx.ponKms(u"0"_s);
    // The mode is read again because it may have been switched above, and the switched mode
    // decides whether the kilometres are calculated.
    const TModoAperturaRecogidas ahora = r.ModoApertura();
    if (ahora != moaRecRecogida && ahora != moaRecAddRecogida && ahora != moaRecTralvo && m_ctx.calculaKms)
        m_ctx.calculaKms();
}

void PreparacionRecogida::rellenaPorModo()
{
    TfcdmMantenimientos& m = m_ctx.recogida.Mantenimientos();
    using N = RasgosModoAperturaRecogidas::Nuevo;
    switch (Rasgos(m_ctx.recogida.ModoApertura()).nuevo) {
    case N::VehiculoDefecto: AsignaVehiculoDefecto(); break;
    case N::Vacio: break;
    case N::RegistroNoImportado: CopiaDatosRecogida(m.tbRecogidasNoImp); break;
    case N::RegistroNoGenerado: CopiaDatosRecogida(m.tbRecogidasNoGen); break;
    // Both copies come from the start of Nuevo, so this case depends on that step having run
    // before the tables were emptied.
    case N::DestinosPendientes:
        CopiaDatosRecogida(*m_recogidaCopiaPend);
        AnadeDestinosPendientes(*m_recDestinosCopiaPend);
        break;
    case N::Copia: escribeCampos(); break;
    case N::EnvioDevolucion: CargaEnvioDevolucion(); break;
    }
}

// Completes the new row for customer and department logins. The Tralvo mode loads the origin from
// the customer's current row; the plain pickup mode loads the recipient instead and ends with the
// preferences, which therefore win over the values loaded before them. Other modes are left as
// they are.
void PreparacionRecogida::pasoCliente()
{
    RecogidaMostrada& r = m_ctx.recogida;
    TfcdmMantenimientos& m = r.Mantenimientos();
    const bool departamento = SesionActiva.TipoLogin == LoginKind::Department;
    if (r.ModoApertura() == moaRecTralvo) {
        if (!esCliente())
            return;
        const MemTable& cliente = departamento ? m.tbCliDep : m.tbClientes;
        if (!cliente.isActive() || cliente.isEmpty())
            return;
        if (m_ctx.cargaOrigenCliente)
            m_ctx.cargaOrigenCliente(cliente);
        if (m_ctx.avisosVacios && m_ctx.avisosVacios() && m_ctx.cargaAvisosCliente)
            m_ctx.cargaAvisosCliente(cliente);
        return;
    }
    if (r.ModoApertura() != moaRecRecogida || !esCliente())
        return;
    // A department uses the current row of its own table. A customer login looks up the code held
    // in the pickup, which moves tbClientes to that row before the callbacks read it; null means
    // there is nothing to load from.
    const auto buscaCliente = [&]() -> const MemTable* {
        if (departamento)
            return m.tbCliDep.isActive() && !m.tbCliDep.isEmpty() ? &m.tbCliDep : nullptr;
        if (!m.tbClientes.isActive())
            return nullptr;
        return m.tbClientes.locate(u"V_COD"_s, r.Recogidas().value(u"V_COD_CLI"_s)) ? &m.tbClientes : nullptr;
    };
    // A missing destinatarioVacio counts as an empty recipient, so the customer's data is loaded.
    // The notices below are stricter: without avisosVacios they are not loaded.
    if (!m_ctx.destinatarioVacio || m_ctx.destinatarioVacio()) {
        if (const MemTable* cliente = buscaCliente(); cliente && m_ctx.cargaDestinoCliente)
            m_ctx.cargaDestinoCliente(*cliente);
    }
    if (m_ctx.avisosVacios && m_ctx.avisosVacios()) {
        if (const MemTable* cliente = buscaCliente(); cliente && m_ctx.cargaAvisosCliente)
            m_ctx.cargaAvisosCliente(*cliente);
    }
    AplicaPreferenciasRecogida();
}

// With no RecVehDef variable the vehicle is left as it was. If the variable names a vehicle
// missing from the vehicles table, the column's default value is used, or null when it has none.
void PreparacionRecogida::AsignaVehiculoDefecto()
{
    const MemTable& variables = m_ctx.recogida.Consultas().tbConsVarGen;
    if (!variables.isActive() || !variables.find(u"V_NOM"_s, {core::Variant(u"RecVehDef"_s)}))
        return;
    MemTable& recogidas = m_ctx.recogida.Recogidas();
    const QString vehiculo = m_ctx.recogida.VariableGeneral(u"RecVehDef"_s);
    const MemTable& vehiculos = m_ctx.recogida.Consultas().tbConsVehiculos;
    if (vehiculos.isActive() && vehiculos.find(u"V_COD"_s, {core::Variant(vehiculo)}))
        recogidas.setValue(u"V_COD_VEH"_s, vehiculo);
    else
        recogidas.setValue(u"V_COD_VEH"_s, recogidas.field(u"V_COD_VEH"_s).defaultValue().isUnassigned()
                                               ? core::Variant::null()
                                               : recogidas.field(u"V_COD_VEH"_s).defaultValue());
}

void PreparacionRecogida::AplicaPreferenciasRecogida()
{
    if (!esCliente())
        return;
    MemTable& preferencias = m_ctx.recogida.Mantenimientos().tbPrefRecogidas;
    // The preferences row must match agency, customer and department together; for a plain
    // customer login the department has to be null, so a department's row is not taken by mistake.
    if (!preferencias.isActive()
        || !preferencias.locate(u"V_COD_AGE;V_COD_CLI;V_COD_CLI_DEP"_s,
                                {SesionActiva.CodAgencia, SesionActiva.CodCliente,
                                 SesionActiva.TipoLogin == LoginKind::Department ? core::Variant(SesionActiva.CodDepartamento)
                                                                                 : core::Variant::null()}))
        return;
    MemTable& recogidas = m_ctx.recogida.Recogidas();
    const auto texto = [&](const QString& preferencia, const QString& columna) {
        if (const core::Variant v = preferencias.value(preferencia); !vacio(v))
            recogidas.setValue(columna, v);
    };
    // Zero counts as "no preference": an I_BUL of 0 keeps the row's value, while 3 replaces it.
    const auto numero = [&](const QString& preferencia, const QString& columna) {
        if (const core::Variant v = preferencias.value(preferencia); !v.isEmpty() && v.toDouble() != 0.0)
            recogidas.setValue(columna, v);
    };
    texto(u"V_COD_TIPO_SERV"_s, u"V_COD_TIPO_SERV"_s);
    texto(u"V_COD_VEH"_s, u"V_COD_VEH"_s);
    numero(u"I_BUL"_s, u"I_BUL"_s);
    numero(u"F_PESO_ORI"_s, u"F_PESO"_s);
    // The hours are tested for a missing value only, without the zero test used for the numbers.
    for (const QString& hora : {u"SD_HORA_REC_INI"_s, u"SD_HORA_REC_FIN"_s, u"SD_HORA_REC_INI_TARDE"_s, u"SD_HORA_REC_FIN_TARDE"_s})
        if (const core::Variant v = preferencias.value(hora); !v.isEmpty())
            recogidas.setValue(hora, v);
    texto(u"V_REF"_s, u"V_REF"_s);
    texto(u"V_NOM_DES"_s, u"V_NOM_DES"_s);
    texto(u"V_OBS_DES"_s, u"V_OBS_DES"_s);
}

// Copies the current row of the source into the pickup, notices and references rows, which must
// already be open for writing. The list gives the row each field belongs to.
void PreparacionRecogida::CopiaDatosRecogida(const MemTable& fuente)
{
    const TablasRecogida& t = m_ctx.recogida.Tablas();
    MemTable& recogidas = m_ctx.recogida.Recogidas();
    // Set ahead of the list, so a listed field of the same name would replace the session's
    // agency.
    recogidas.setValue(u"V_COD_AGE_CARGO"_s, SesionActiva.CodAgencia);
    recogidas.setValue(u"V_COD_AGE_SOL"_s, SesionActiva.CodAgencia);
    for (const CampoPreparacion& c : CamposCopiaDatosRecogida) {
        const QString campo = nombre(c);
        // An optional field may be missing from the source, as the sources differ in their
        // columns; the others are read without asking.
        if (c.opcional && !fuente.hasField(campo))
            continue;
        MemTable* destino = c.fila == FilaRecogida::Recogida   ? &recogidas
                            : c.fila == FilaRecogida::Avisos   ? t.tbRecAvisos
                                                               : t.tbRecRef;
        if (destino && destino->isActive())
            pon(*destino, campo, fuente.value(campo));
    }
}

void PreparacionRecogida::CargaEnvioDevolucion()
{
    const TablasRecogida& t = m_ctx.recogida.Tablas();
    const TStructEnvioARec& envio = m_ctx.recogida.Envio();
    for (int i = 0; i < int(CamposEnvioARec.size()); ++i) {
        const CampoRegistro& c = CamposEnvioARec[i];
        if (!c.tablaRecogida)
            continue;
        // Fields with no target table were skipped above. "REC_AVISOS" goes to the notices row and
        // any other name to the pickup row. The index pairs the list with ValorCampo, so both must
        // keep the same order.
        MemTable* destino = QStringView(c.tablaRecogida) == u"REC_AVISOS" ? t.tbRecAvisos : t.tbRecogidas;
        if (destino && destino->isActive())
            pon(*destino, QString::fromUtf16(c.columnaRecogida), ValorCampo(envio, i));
    }
}

void PreparacionRecogida::CopiaRecogidaPendiente()
{
    RecogidaMostrada& r = m_ctx.recogida;
    const MemTable& recogida = r.Recogidas();
    MemTable* avisos = r.Tablas().tbRecAvisos;
    MemTable* destinos = r.Destinos();
    QList<std::pair<QString, const MemTable*>> definicion;
    for (const CampoPreparacion& c : CamposRecogidaCopiaPend)
        definicion.append({nombre(c), c.fila == FilaRecogida::Avisos ? avisos : &recogida});
    m_recogidaCopiaPend = copiaDefinida(u"tbRecogidaCopiaPend"_s, definicion);
    MemTable& copia = *m_recogidaCopiaPend;
    copia.append();
    // An empty notices row when the pickup has none, as the sender's copy needs one.
    if (avisos && avisos->isActive() && avisos->isEmpty() && avisos->state() != MemTable::State::Insert) {
        avisos->append();
        avisos->post();
    }
    // Copies the fields that belong to one step, plus those marked for both, which the second step
    // overwrites if it runs. With columnaDestino the value is read under its destination name but
    // stored under the pickup's. Closed sources and missing columns are passed over.
    const auto copiaDe = [&](PasoCopiaPendiente paso, const MemTable* filaRecogida, const MemTable* filaAvisos, bool columnaDestino) {
        for (const CampoPreparacion& c : CamposRecogidaCopiaPend) {
            if (c.paso != paso && c.paso != PasoCopiaPendiente::Ambos)
                continue;
            const MemTable* fuente = c.fila == FilaRecogida::Avisos ? filaAvisos : filaRecogida;
            const QString columna = columnaDestino ? origen(c) : nombre(c);
            if (fuente && fuente->isActive() && fuente->hasField(columna))
                copia.setValue(nombre(c), fuente->value(columna));
        }
    };
    copiaDe(PasoCopiaPendiente::Propio, &recogida, avisos, false);
    // Suppose the destinations are A (with shipment), B and C (without). If the pickup has its own
    // shipment, B becomes the recipient of the copy and only C stays pending. If it has none, its
    // own recipient is kept and both B and C stay pending.
    if (!recogida.value(u"V_COD_ENV"_s).toString().isEmpty()) {
        // The pickup's own recipient is served: the first destination without a shipment goes.
        if (destinos && destinos->isActive()) {
            destinos->first();
            while (!destinos->eof() && !destinos->value(u"V_COD_ENV"_s).toString().isEmpty())
                destinos->next();
            if (!destinos->eof()) {
                copiaDe(PasoCopiaPendiente::Destino, destinos, destinos, true);
                // Removed once its values are copied, so CopiaRecDestinosPendientes, which runs
                // next, does not take the same destination a second time.
                BorraFilaSinRegistrar(*destinos);
            }
        }
    } else {
        copiaDe(PasoCopiaPendiente::Destino, &recogida, avisos, false);
    }
    copia.post();
}

void PreparacionRecogida::CopiaRecDestinosPendientes()
{
    MemTable* destinos = m_ctx.recogida.Destinos();
    if (!destinos)
        return;
    QList<std::pair<QString, const MemTable*>> definicion;
    for (const CampoPreparacion& c : CamposRecDestinosCopiaPend)
        definicion.append({nombre(c), destinos});
    // Defined even when the destinations are closed, so that the later filling finds a table with
    // no rows and adds nothing.
    m_recDestinosCopiaPend = copiaDefinida(u"tbRecDestinosCopiaPend"_s, definicion);
    if (!destinos->isActive())
        return;
    MemTable& copia = *m_recDestinosCopiaPend;
    for (destinos->first(); !destinos->eof(); destinos->next()) {
        if (!destinos->value(u"V_COD_ENV"_s).toString().isEmpty())
            continue;
        copia.append();
        for (const CampoPreparacion& c : CamposRecDestinosCopiaPend)
            copia.setValue(nombre(c), destinos->value(nombre(c)));
        // Stored as empty text even if the source held null.
        copia.setValue(u"V_COD_ENV"_s, QString());
        copia.post();
    }
}

void PreparacionRecogida::AnadeDestinosPendientes(MemTable& fuente)
{
    MemTable* destinos = m_ctx.recogida.Destinos();
    if (!destinos || !destinos->isActive())
        return;
    for (fuente.first(); !fuente.eof(); fuente.next()) {
        // Either way the table must be left on a new row being entered, since the fields are
        // written and posted right after. The shipment code is kept out of the loop and set empty,
        // so each added destination starts without a shipment.
        m_ctx.anadeDestino ? m_ctx.anadeDestino(*destinos) : destinos->append();
        for (const CampoPreparacion& c : CamposRecDestinosCopiaPend)
            if (QStringView(c.campo) != u"V_COD_ENV")
                pon(*destinos, nombre(c), fuente.value(nombre(c)));
        destinos->setValue(u"V_COD_ENV"_s, QString());
        destinos->post();
    }
}

// Takes the stored fields of the current row as name and value pairs, leaving out the excluded
// names whatever their case. The values stay available after the table is emptied.
PreparacionRecogida::Campos PreparacionRecogida::leeFila(const MemTable& tabla, const QList<QString>& excluidos)
{
    Campos campos;
    for (int i = 0; i < tabla.fieldCount(); ++i) {
        const dataset::Field& f = tabla.field(i);
        if (f.isStored() && !excluidos.contains(f.name(), Qt::CaseInsensitive))
            campos.append({f.name(), tabla.value(i)});
    }
    return campos;
}

void PreparacionRecogida::escribeFila(MemTable& tabla, const Campos& campos)
{
    for (const auto& [campo, valor] : campos)
        pon(tabla, campo, valor);
}

// First half of the copy mode, with escribeCampos as the second: it holds the shown pickup in
// members while Nuevo empties the tables. A pickup that is not loaded leaves an empty list, so
// nothing is written to its new row.
void PreparacionRecogida::leeCampos()
{
    const auto excluidos = [](FilaRecogida fila) {
        QList<QString> nombres;
        for (const CampoPreparacion& c : CamposNuncaCopiados)
            if (c.fila == fila)
                nombres.append(nombre(c));
        return nombres;
    };
    RecogidaMostrada& r = m_ctx.recogida;
    m_camposRecogida = r.Cargado() ? leeFila(r.Recogidas(), excluidos(FilaRecogida::Recogida)) : Campos();
    MemTable* avisos = r.Tablas().tbRecAvisos;
    m_hayAvisos = avisos && avisos->isActive() && !avisos->isEmpty();
    m_camposAvisos = m_hayAvisos ? leeFila(*avisos, excluidos(FilaRecogida::Avisos)) : Campos();
    // Cleared first, or the destinations of an earlier copy would be added again.
    m_camposDestinos.clear();
    if (MemTable* destinos = r.Destinos(); destinos && destinos->isActive()) {
        const QList<QString> fuera = excluidos(FilaRecogida::Destino);
        for (destinos->first(); !destinos->eof(); destinos->next())
            m_camposDestinos.append(leeFila(*destinos, fuera));
    }
}

void PreparacionRecogida::escribeCampos()
{
    RecogidaMostrada& r = m_ctx.recogida;
    escribeFila(r.Recogidas(), m_camposRecogida);
    // Without notices in the copied pickup, the row Nuevo appended keeps its initial values.
    if (MemTable* avisos = r.Tablas().tbRecAvisos; m_hayAvisos && avisos && avisos->isActive())
        escribeFila(*avisos, m_camposAvisos);
    MemTable* destinos = r.Destinos();
    if (!destinos || !destinos->isActive())
        return;
    // Each saved destination needs a new row of its own and is posted at once, whereas the pickup
    // and notices rows are filled in place and left open for the user.
    for (const Campos& fila : std::as_const(m_camposDestinos)) {
        m_ctx.anadeDestino ? m_ctx.anadeDestino(*destinos) : destinos->append();
        escribeFila(*destinos, fila);
        destinos->post();
    }
}

} // namespace recogidas
