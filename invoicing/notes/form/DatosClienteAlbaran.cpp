/*
 * Fills the note from its customer or department, and swaps its two sides. The transit decides
 * which side is written; CargaLadoCliente and CargaLadoDepartamento then ask before overwriting,
 * load address and notices, and set the province last. CargaDatosCliente works apart from the
 * transit and brings in the customer's related codes. The methods share the note and the lookups'
 * current rows, so the customers lookup must stand on the right row before its data is loaded.
 */
#include "invoicing/notes/form/DatosClienteAlbaran.h"

#include "base/appGlobales.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "framework/forms/AvisosRegistro.h"
#include "framework/forms/ReglasCampos.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

// These are the column names in the customer and department lookups; the note adds a side suffix.
// The order ties the two lists by index: entry 2 is V_CP here and V_CP_DES in CamposLado(true).
const QStringList& datosClienteCamposBase()
{
    static const QStringList campos{u"V_NOM"_s, u"V_TLF"_s, u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s};
    return campos;
}

QList<QLineEdit*> datosClienteCaja(const QPointer<QLineEdit>& caja)
{
    // Empty exactly when datosClienteCampoCaja is, so the boxes and the columns shown in them stay
    // paired when the form has no such box.
    return caja ? QList<QLineEdit*>{caja.data()} : QList<QLineEdit*>{};
}

QStringList datosClienteCampoCaja(const QPointer<QLineEdit>& caja, const QString& campo)
{
    return caja ? QStringList{campo} : QStringList{};
}

// The row's value of a field the table may lack; empty without a row or the field.
core::Variant datosClienteValor(const MemTable& tabla, const QString& campo)
{
    return TablaConFila(tabla) && tabla.hasField(campo) ? tabla.value(campo) : core::Variant(QString());
}

// The code's field of the found row, empty when the code is not there.
QString datosClienteBusca(MemTable& tabla, const QString& codigo, const QString& campo)
{
    if (codigo.isEmpty() || !tabla.isActive() || !tabla.hasField(campo))
        return {};
    const std::optional<int> fila = tabla.find(u"V_COD"_s, {core::Variant(codigo)});
    // find counts rows from 1 and valueAt from 0: a match at 3 is read at row 2.
    return fila ? tabla.valueAt(*fila - 1, tabla.fieldIndex(campo)).toString() : QString();
}

} // namespace

DatosClienteAlbaran::DatosClienteAlbaran(Contexto contexto) : m_c(std::move(contexto)) {}

MemTable& DatosClienteAlbaran::albaranes() const
{
    return m_c.albaran.Tablas().albaranes;
}

QStringList DatosClienteAlbaran::CamposLado(bool destino)
{
    QStringList out;
    for (const QString& c : datosClienteCamposBase())
        out.append(c + (destino ? u"_DES"_s : u"_ORI"_s));
    return out;
}

std::optional<bool> DatosClienteAlbaran::LadoCliente(const QString& transito)
{
    if (transito == u"P")
        return false;
    if (transito == u"R")
        return true;
    // With no customer side the two loaders return before asking, and the province is not touched
    // either.
    return std::nullopt;
}

void DatosClienteAlbaran::CargaLadoCliente(bool limpia)
{
    const std::optional<bool> destino = LadoCliente(albaranes().value(u"V_TRANSITO"_s).toString());
    if (!destino)
        return;
    if (ConfirmaSobrescribirDireccion(*destino ? u"¿Desea cargar los datos del cliente en destino?"_s
                                               : u"¿Desea cargar los datos del cliente en origen?"_s,
                                      *destino)) {
        // The address comes from the invoicing customers' current row, the notices from the query
        // module's customers, so the two steps use different lookups.
        CargaDireccionCliente(*destino, limpia);
        CargaAvisosCliente(m_c.clientesAvisos, limpia);
    }
    AsignaProvincia(*destino);
}

void DatosClienteAlbaran::CargaLadoDepartamento(bool limpia)
{
    const std::optional<bool> destino = LadoCliente(albaranes().value(u"V_TRANSITO"_s).toString());
    if (!destino)
        return;
    if (ConfirmaSobrescribirDireccion(*destino ? u"¿Desea cargar los datos del departamento en destino?"_s
                                               : u"¿Desea cargar los datos del departamento en origen?"_s,
                                      *destino)) {
        CargaDireccionDepartamento(*destino, limpia);
        CargaAvisosCliente(m_c.departamentos, limpia);
    }
    AsignaProvincia(*destino);
}

void DatosClienteAlbaran::CargaDatosCliente(bool conRepartidor)
{
    const TablasAlbaran& t = m_c.albaran.Tablas();
    MemTable& nota = albaranes();
    // Read first: the validations below move the customers lookup.
    const core::Variant articulo = t.consClientes.value(u"V_COD_ARTI"_s);
    const core::Variant cliente = t.consClientes.value(u"V_COD"_s);
    const core::Variant repartidor = t.consClientes.value(u"V_COD_REP"_s);
    const core::Variant ruta = t.consClientes.value(u"V_COD_RUTA"_s);

    // The check below moves the articles lookup to the customer's article, so its row is kept and
    // put back. Zero stands for a closed lookup; a row beyond the present count is not restored.
    const int filaArticulo = t.consArticulos.isActive() ? t.consArticulos.recNo() : 0;
    ValidaCodigoTabla(t.consArticulos, &nota, {articulo}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {u"V_COD_ARTI"_s},
                      datosClienteCaja(m_c.nombreArticulo), datosClienteCampoCaja(m_c.nombreArticulo, u"V_DES"_s));
    if (filaArticulo > 0 && filaArticulo <= t.consArticulos.recordCount())
        t.consArticulos.setRecNo(filaArticulo);
    ValidaCodigoTabla(t.consClientes, &nota, {cliente}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {u"V_COD_CLI"_s},
                      datosClienteCaja(m_c.nombreCliente), datosClienteCampoCaja(m_c.nombreCliente, u"V_NOM"_s));
    if (conRepartidor)
        ValidaCodigoTabla(t.consRepartidores, &nota, {repartidor}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {u"V_COD_REP"_s},
                          datosClienteCaja(m_c.nombreRepartidor), datosClienteCampoCaja(m_c.nombreRepartidor, u"V_NOM"_s));
    // An empty route is skipped, so the note keeps the one it has, such as an article's default.
    // The courier has no such test: with conRepartidor an empty one is passed to the check too.
    if (!ruta.toString().isEmpty())
        ValidaCodigoTabla(t.consRutas, &nota, {ruta}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {u"V_COD_RUTA"_s},
                          datosClienteCaja(m_c.nombreRuta), datosClienteCampoCaja(m_c.nombreRuta, u"V_NOM"_s));
    // Last, because the note's article may have just changed and these controls depend on it.
    if (m_c.refrescaArticulo)
        m_c.refrescaArticulo();
}

bool DatosClienteAlbaran::ConfirmaSobrescribirDireccion(const QString& pregunta, bool destino) const
{
    return reglascampos::ConfirmaSobrescribir(albaranes(), CamposLado(destino), pregunta);
}

void DatosClienteAlbaran::CargaDireccionCliente(bool destino, bool limpia)
{
    const MemTable& clientes = m_c.albaran.Tablas().consClientes;
    const QStringList campos = CamposLado(destino);
    for (int i = 0; i < campos.size(); ++i)
        albaranes().setValue(campos[i], limpia ? core::Variant(QString()) : datosClienteValor(clientes, datosClienteCamposBase()[i]));
}

void DatosClienteAlbaran::CargaDireccionDepartamento(bool destino, bool limpia)
{
    MemTable& departamentos = m_c.departamentos;
    if (!limpia) {
        if (!departamentos.isActive())
            departamentos.open();
        // When the note's department is not found, the side is blanked; otherwise the address of
        // whatever row the lookup stood on would be copied.
        if (!departamentos.locate(u"V_COD"_s, albaranes().value(u"V_COD_CLI_DEP"_s)))
            limpia = true;
    }
    const QStringList campos = CamposLado(destino);
    for (int i = 0; i < campos.size(); ++i)
        albaranes().setValue(campos[i], limpia ? core::Variant(QString()) : datosClienteValor(departamentos, datosClienteCamposBase()[i]));
}

void DatosClienteAlbaran::CargaAvisosCliente(MemTable& tabla, bool limpia)
{
    // Filter text and switch are kept apart because a filter can be set but off. Both go back at
    // the end; left in place, this one would narrow the lookup to a single code for its next user.
    const QString filtro = tabla.filter();
    const bool filtrado = tabla.isFiltered();
    tabla.close();
    tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    tabla.open();
    // The table passed in decides which code of the note is looked for, so it must be the same
    // object as m_c.departamentos to count as the departments.
    const QString campo = &tabla == &m_c.departamentos ? u"V_COD_CLI_DEP"_s : u"V_COD_CLI"_s;
    tabla.setFiltered(false);
    // Quotes inside the code are doubled so they do not end the literal: A'1 gives V_COD = 'A''1'.
    tabla.setFilter(u"V_COD = '"_s + albaranes().value(campo).toString().replace(u'\'', u"''"_s) + u'\'');
    tabla.setFiltered(true);
    // The notices are loaded only while their row is being edited or inserted; in other states the
    // lookup is still fetched again and its filter restored.
    const MemTable& avisos = m_c.albaran.Tablas().albAvisos;
    if (avisos.state() == MemTable::State::Edit || avisos.state() == MemTable::State::Insert)
        m_c.avisos.CargaAvisosCliente(tabla, limpia);
    tabla.setFiltered(false);
    tabla.setFilter(filtro);
    tabla.setFiltered(filtrado);
}

void DatosClienteAlbaran::AsignaProvincia(bool destino)
{
    const TablasAlbaran& t = m_c.albaran.Tablas();
    MemTable& nota = albaranes();
    const QString campo = destino ? u"V_COD_PRO_DES"_s : u"V_COD_PRO_ORI"_s;
    // The query module's departments carry no province: the chain starts with the customer then.
    QString provincia = datosClienteBusca(m_c.departamentos, nota.value(u"V_COD_CLI_DEP"_s).toString(), u"V_COD_PRO"_s);
    if (provincia.isEmpty())
        provincia = datosClienteBusca(t.consClientes, nota.value(u"V_COD_CLI"_s).toString(), u"V_COD_PRO"_s);
    if (provincia.isEmpty())
        provincia = datosClienteBusca(m_c.agencias, nota.value(u"V_COD_AGE_ORI"_s).toString(), u"V_COD_PRO"_s);
    // Written even when the whole chain finds nothing, which empties the field. With department
    // and customer both blank, the origin branch supplies the province for either side.
    nota.setValue(campo, provincia);
}

void DatosClienteAlbaran::IntercambiaDirecciones()
{
    MemTable& nota = albaranes();
    for (const QString& base : {u"V_NOM"_s, u"V_TLF"_s, u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s,
                                u"V_COD_PRO"_s, u"V_COD_AGE"_s}) {
        // The sender's value is held before it is overwritten: from 1 and 2, the note ends with 2
        // and 1. Province and branch codes move with the address, but name boxes are not refreshed
        // here.
        const core::Variant origen = nota.value(base + u"_ORI"_s);
        nota.setValue(base + u"_ORI"_s, nota.value(base + u"_DES"_s));
        nota.setValue(base + u"_DES"_s, origen);
    }
}

} // namespace facturacion
