/*
 * Fills a label table with one row for each requested parcel of each shipment in a source table.
 * For a parcel it first copies the columns that the source and the label table share, then adds
 * computed and looked-up values, and finally appends the collected name and text pairs as a row.
 * TEtiquetaEnCurso carries the state between the steps: the copy stores there the codes that some
 * lookups search by, so it must run before the completion. Lookups use the shared tables of the
 * query module, which are opened on demand and reopened when their parameters change.
 */
#include "framework/forms/EtiquetasEnvio.h"

#include "data/AppComCanales.h"
#include "data/BranchLookups.h"
#include "data/RutasAgencias.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appUtilidades.h"
#include "base/gorbFormatos.h"
#include "base/gorbTextos.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/FloatFormat.h"
#include "service/IMantenimientosService.h"

#include <optional>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

QString real(double valor)
{
    return widgets::FloatFormat::general(valor);
}

QString logico(bool valor)
{
    return valor ? u"True"_s : u"False"_s;
}

// Pads to three digits, so 7 becomes "007". The same text is the search key in the parcels table
// and the tail of the parcel barcode, so a change of width affects both.
QString bulto(int numero)
{
    return RellenaIzquierda(QString::number(numero), u"0"_s, 3);
}

// Rests on the order of LoginKind. Logins after Department get no customer, department or
// delivery-route lookups and take the time from the local clock.
bool sesionConClientes()
{
    return SesionActiva.TipoLogin <= LoginKind::Department;
}

// The printing identity columns get one blank instead of an empty text when the session lacks that
// code.
QString blancoSiVacio(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

// A shown row of a table, read without moving its cursor.
class Fila {
public:
    // Holds a reference and a position counted from 0, not a copy: use it before the table is
    // closed, reloaded or reordered.
    Fila(const MemTable& tabla, int posicion) : m_tabla(tabla), m_posicion(posicion) {}
    // A dataset error when the table has no such column.
    core::Variant valor(const QString& campo) const { return m_tabla.valueAt(m_posicion, indice(campo)); }
    QString texto(const QString& campo) const { return valor(campo).toString(); }

private:
    // fieldIndex alone answers a negative number for an unknown name; going through field first
    // turns that into the dataset error.
    int indice(const QString& campo) const { return m_tabla.fieldIndex(m_tabla.field(campo).name()); }

    const MemTable& m_tabla;
    int m_posicion;
};

// The first shown row whose field holds the value, in a table that is given, open and not empty.
std::optional<Fila> busca(const MemTable* tabla, const QString& campo, const core::Variant& valor)
{
    if (!tabla || !tabla->isActive() || tabla->isEmpty())
        return std::nullopt;
    const std::optional<int> registro = tabla->find(campo, {valor});
    if (!registro)
        return std::nullopt;
    // find counts records from 1 and Fila from 0, so a hit on record 3 is read at position 2.
    return Fila(*tabla, *registro - 1);
}

// A lookup of the query module by its code, opened when closed.
std::optional<Fila> buscaCodigo(MemTable& consulta, const QString& codigo)
{
    // The lookup stays open afterwards, so the following labels search the rows already loaded.
    if (!consulta.isActive())
        consulta.open();
    return busca(&consulta, u"V_COD"_s, codigo);
}

// A lookup whose rows depend on its parameters: closed and given them when one differs, then
// opened when closed.
void preparaConsulta(MemTable& consulta, const QList<std::pair<QString, QString>>& parametros)
{
    bool iguales = true;
    // A parameter that has no value yet is compared as a default Variant, so it needs no special
    // case.
    for (const auto& [nombre, valor] : parametros)
        iguales = iguales && consulta.param(nombre).value_or(core::Variant()).toString() == valor;
    // Closing only on a difference lets consecutive parcels of the same branch or customer reuse
    // the loaded rows; without the close, the rows of the previous parameters would be searched.
    if (!iguales) {
        consulta.close();
        for (const auto& [nombre, valor] : parametros)
            consulta.setParam(nombre, valor);
    }
    if (!consulta.isActive())
        consulta.open();
}

// The destination's value of an override text column; none for the other columns.
std::optional<QString> textoDestino(const TDatosDestinoEtiqueta& d, const QString& columna)
{
    // The pointers refer to members of d, and only the matching text is copied. A match with an
    // empty text still returns a value, so an empty destination field overrides the shipment's,
    // while nullopt leaves the shipment's in place.
    const std::pair<const char16_t*, const QString*> textos[] = {
        {u"V_NOM_DES", &d.NomDes},         {u"V_TLF_DES", &d.TlfDes},   {u"V_CP_DES", &d.CpDes},
        {u"V_POB_DES", &d.PobDes},         {u"V_DIR_DES", &d.DirDes},   {u"V_TIPO_VIA_DES", &d.TipoViaDes},
        {u"V_NUM_DES", &d.NumDes},         {u"V_PISO_DES", &d.PisoDes}, {u"V_OBS", &d.Obs},
        {u"V_REF", &d.Ref},                {u"V_CAMPO_1", &d.Campo1},   {u"V_CAMPO_2", &d.Campo2},
        {u"V_CAMPO_3", &d.Campo3},         {u"V_CAMPO_4", &d.Campo4},   {u"V_HORA_ENV_INI", &d.HoraEnvIni},
        {u"V_HORA_ENV_FIN", &d.HoraEnvFin}, {u"V_FRANJA_HORARIA", &d.FranjaHoraria}, {u"V_COD_SAL_RUTA", &d.CodSalRuta}};
    for (const auto& [nombre, valor] : textos)
        if (columna.compare(QStringView(nombre), Qt::CaseInsensitive) == 0)
            return *valor;
    return std::nullopt;
}

// The destination's value of an override number or flag column, as text; none for the others.
std::optional<QString> valorDestino(const TDatosDestinoEtiqueta& d, const QString& columna)
{
    const std::pair<const char16_t*, QString> valores[] = {
        {u"I_BUL", QString::number(d.Bul)},   {u"F_PESO_ORI", real(d.PesoOri)}, {u"F_REEMBOLSO", real(d.Reembolso)},
        {u"F_VALOR", real(d.Valor)},          {u"F_COB_CLI", real(d.CobCli)},   {u"F_PORTE_DEB", real(d.PorteDeb)},
        {u"B_ACUSE", logico(d.Acuse)},        {u"B_GEST_DES", logico(d.GestDes)}, {u"B_SABADO", logico(d.Sabado)},
        {u"B_CAMPO_5", logico(d.Campo5)}};
    for (const auto& [nombre, valor] : valores)
        if (columna.compare(QStringView(nombre), Qt::CaseInsensitive) == 0)
            return valor;
    return std::nullopt;
}

// A number's or a flag's value as a label row holds it.
QString textoValor(const core::Variant& valor)
{
    // Doubles take the same format as the destination's numbers, so a column reads alike whichever
    // source it comes from.
    return valor.kind() == core::VariantKind::Double ? real(valor.toDouble()) : valor.toString();
}

// Builds the completion's pairs over the state of one label row.
class Completa {
public:
    // Keeps references to the label state, its shipment and the pairs, so the object must not
    // outlive the call that creates it.
    Completa(const TEtiquetaEnCurso& e, TParesEtiqueta& pares) : m_e(e), m_origen(*e.Origen), m_pares(pares) {}

    // The tests with tiene look at the shipment, not at the pairs collected so far: they skip a
    // value when the shipment brings its own column.
    void run()
    {
        ultimaDireccion();
        if (!tiene(u"I_BUL"_s))
            anade(u"I_BUL"_s, u"1"_s);
        anade(u"V_COD_BUL"_s, bulto(m_e.Bulto));
        datosBulto();
        if (!tiene(u"V_NOM_AGE_DES"_s))
            nombreCodigo(consultas().tbConsAgencias, texto(u"V_COD_AGE_DES"_s), u"V_NOM_AGE_DES"_s, u"V_NOM"_s);
        if (!tiene(u"V_RUTA_ENC"_s))
            nombreCodigo(consultas().tbConsAgencias, texto(u"V_COD_AGE_DES"_s), u"V_RUTA_ENC"_s, u"V_RUTA_ENC"_s);
        // This code comes from the label state rather than from the shipment. When the copy met no
        // such column it is empty and the search simply finds nothing, whereas texto needs the
        // column to exist.
        if (!tiene(u"V_DES_SERV"_s))
            nombreCodigo(consultas().tbConsTipoServ, m_e.CodTipoServ, u"V_DES_SERV"_s, u"V_DES"_s);
        titulosCampos();
        if (!tiene(u"V_DES_SAL_RUTA"_s))
            nombreCodigo(consultas().tbConsSalRuta, m_e.CodSalRuta, u"V_DES_SAL_RUTA"_s, u"V_DES"_s);
        // Only the shipment template lets a local model win over the customer's; for pickup and
        // international labels the customer's wins.
        plantilla(u"I_ID_ETIQUETA"_s, SesionActiva.ModeloEtiqueta, true);
        plantilla(u"I_ID_ETIQUETA_REC"_s, SesionActiva.ModeloEtiquetaRec, false);
        plantilla(u"I_ID_ETIQUETA_INT"_s, SesionActiva.ModeloEtiquetaInt, false);
        departamento();
        anade(u"F_METROS_CUB_ORI"_s, real(m_e.MetrosCubOri));
        anade(u"F_METROS_CUB_VOLPES"_s, real(m_e.MetrosCubVolpes));
        // Joined without separators, so the reader depends on the order and widths: branches "001"
        // and "002", number "12345" and parcel 7 give "00100212345007".
        anade(u"V_BARCODE_ENV_BUL"_s, texto(u"V_COD_AGE_CARGO"_s) + texto(u"V_COD_AGE_ORI"_s) + texto(u"V_ALBARAN"_s) + bulto(m_e.Bulto));
        const QString cp = m_e.UsaDestino ? m_e.Destino.CpDes : texto(u"V_CP_DES"_s);
        // Postcode padded to five digits, destination branch, and service padded to three: "8001",
        // "002" and "5" give "08001002005".
        anade(u"V_BARCODE_ENC"_s, RellenaIzquierda(cp, u"0"_s, 5) + texto(u"V_COD_AGE_DES"_s)
                                       + RellenaIzquierda(texto(u"V_COD_TIPO_SERV"_s), u"0"_s, 3));
        anade(u"V_HORA_ENV_INI"_s, horaEntrega(m_e.Destino.HoraEnvIni, u"SD_HORA_ENV_INI"_s));
        anade(u"V_HORA_ENV_FIN"_s, horaEntrega(m_e.Destino.HoraEnvFin, u"SD_HORA_ENV_FIN"_s));
        // Logins without customer lookups still add the pair, with an empty text.
        if (!tiene(u"V_TIPO_CONTENEDOR"_s))
            anade(u"V_TIPO_CONTENEDOR"_s, sesionConClientes() ? ConsultaTipoContenedor(texto(u"V_COD_AGE_ORI"_s), texto(u"V_COD_AGE_DES"_s))
                                                                : QString());
        if (!tiene(u"V_TIPO_RUTA"_s))
            anade(u"V_TIPO_RUTA"_s, sesionConClientes() ? ConsultaTipoRuta(texto(u"V_COD_AGE_ORI"_s), texto(u"V_COD_AGE_DES"_s)) : QString());
        anade(u"V_COD_AGE_IMPR"_s, blancoSiVacio(SesionActiva.CodAgencia));
        anade(u"V_COD_USU_IMPR"_s, blancoSiVacio(SesionActiva.CodUsuario));
        anade(u"V_COD_CLI_IMPR"_s, blancoSiVacio(SesionActiva.CodCliente));
        anade(u"V_COD_CLI_DEP_IMPR"_s, blancoSiVacio(SesionActiva.CodDepartamento));
        // The server is asked again for each label row, so the labels of one run can carry
        // different times.
        anade(u"D_FEC_HORA_IMPR"_s, sesionConClientes() ? shortDateTimeText(horaServidor()) : shortDateTimeText(core::DateTime::now(), true));
        // Takes the row on which the table stands, without searching by shipment, so its cursor
        // position decides the number printed.
        if (m_e.AlbaranesDev && m_e.AlbaranesDev->isActive() && !m_e.AlbaranesDev->isEmpty())
            anade(u"V_ALBARAN_DEV"_s, m_e.AlbaranesDev->value(u"V_ALBARAN_DEV"_s).toString());
        if (!tiene(u"V_NOM_AGE_ORI"_s))
            nombreCodigo(consultas().tbConsAgencias, texto(u"V_COD_AGE_ORI"_s), u"V_NOM_AGE_ORI"_s, u"V_NOM"_s);
        repartidor();
        rutaDistribucion();
        const core::Variant alta = m_origen.value(u"D_FEC_HORA_ALTA"_s);
        // A null creation date gives an empty text, and the pair is added all the same.
        anade(u"D_FECHA_DOC"_s, alta.isEmpty() ? QString() : shortDateTimeText(alta.toDateTime(), true));
        if (m_e.Referencias && m_e.Referencias->isActive() && !m_e.Referencias->isEmpty()) {
            anade(u"V_REF_2"_s, m_e.Referencias->value(u"V_REF_2"_s).toString());
            anade(u"V_REF_3"_s, m_e.Referencias->value(u"V_REF_3"_s).toString());
        }
        anade(u"V_TRANSITO"_s, TipoRelacionAgencia(texto(u"V_COD_AGE_CARGO"_s), texto(u"V_COD_AGE_ORI"_s), texto(u"V_COD_AGE_DES"_s)));
        anade(u"V_COD_PAIS"_s, texto(u"V_COD_PAIS"_s));
        anade(u"V_CP_ORI"_s, texto(u"V_CP_ORI"_s));
    }

private:
    static TfcdmConsultas& consultas()
    {
        Q_ASSERT(fcdmConsultas);
        return *fcdmConsultas;
    }
    static core::DateTime horaServidor()
    {
        Q_ASSERT(fClientDataModule);
        // The service has to be created before the next line can use it.
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        return fClientDataModule->ServicioMantenimientos()->FechaHoraActual();
    }
    bool tiene(const QString& campo) const { return m_origen.hasField(campo); }
    // A column the shipment must have.
    QString texto(const QString& campo) const { return m_origen.value(campo).toString(); }
    // Appends without looking for an existing pair of that name; the pairs keep the order of the
    // calls.
    void anade(const QString& nombre, const QString& valor) { m_pares.append({nombre, valor}); }

    // The latest address of the history wins over the destination's.
    void ultimaDireccion()
    {
        static const QString columnas[] = {u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s, u"V_CP"_s};
        const TDatosDestinoEtiqueta& d = m_e.Destino;
        const QString destino[] = {d.DirDes, d.TipoViaDes, d.NumDes, d.PisoDes, d.CpDes};
        // The row flagged B_ULT is the latest address; a null, closed or empty history finds none.
        const std::optional<Fila> ultima = busca(m_e.Direcciones, u"B_ULT"_s, true);
        // One source is chosen per column: the history row, else the destination, else the
        // shipment's own _DES column. A history row with an empty field does not fall back to the
        // others, which would mix two addresses.
        for (int i = 0; i < 5; ++i) {
            QString valor;
            if (ultima)
                valor = ultima->texto(columnas[i]);
            else if (m_e.UsaDestino)
                valor = destino[i];
            else if (const QString campo = columnas[i] + u"_DES"_s; tiene(campo))
                valor = texto(campo);
            // mid(2) drops the "V_" prefix, so "V_CP" is stored as "V_ULT_CP". Without any source
            // the pair is added empty.
            anade(u"V_ULT_"_s + columnas[i].mid(2), valor);
        }
    }

    void datosBulto()
    {
        // V_BUL is matched as three-digit text, "007" for parcel 7. A parcel without a row gets an
        // empty reference and remarks.
        const std::optional<Fila> fila = busca(m_e.Bultos, u"V_BUL"_s, bulto(m_e.Bulto));
        anade(u"V_REF_BUL"_s, fila ? fila->texto(u"V_REF"_s) : QString());
        anade(u"V_OBS_BUL"_s, fila ? fila->texto(u"V_OBS"_s) : QString());
    }

    // The column of the lookup's row of the code, under the name; nothing when there is none.
    void nombreCodigo(MemTable& consulta, const QString& codigo, const QString& nombre, const QString& columna)
    {
        if (const std::optional<Fila> fila = buscaCodigo(consulta, codigo))
            anade(nombre, fila->texto(columna));
    }

    void titulosCampos()
    {
        // Runs parallel to titulos: the same index must mean the same column in both, and both
        // loops count seven entries.
        const QString columnas[] = {u"V_DES_CAMPO_1"_s, u"V_DES_CAMPO_2"_s, u"V_DES_CAMPO_3"_s, u"V_DES_CAMPO_4"_s,
                                    u"V_DES_CAMPO_5"_s, u"V_DES_OBS"_s,     u"V_DES_REF"_s};
        QString titulos[] = {u"Campo pers. 1"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s,
                             u"Campo pers. 5"_s, u"Obs."_s,          u"Referencia"_s};
        Q_ASSERT(fcdmMantenimientos);
        const MemTable& preferencias = fcdmMantenimientos->tbPrefEnvios;
        // The preferences are used only when already open; they are not opened here. Otherwise,
        // and for each title left empty in the first row, the default stays.
        if (preferencias.isActive() && !preferencias.isEmpty()) {
            const Fila primera(preferencias, 0);
            for (int i = 0; i < 7; ++i)
                if (const QString titulo = primera.texto(columnas[i]); !titulo.isEmpty())
                    titulos[i] = titulo;
        }
        for (int i = 0; i < 7; ++i)
            if (!tiene(columnas[i]))
                anade(columnas[i], titulos[i]);
    }

    // The label template of a kind: the local model, or the customer's when it has one (only
    // without a local model when soloSinModelo).
    void plantilla(const QString& campo, int modeloLocal, bool soloSinModelo)
    {
        const bool tieneNombre = tiene(u"V_NOM_CLI"_s);
        const bool tienePlantilla = tiene(campo);
        // Both must be present to stop here, because a missing name alone still needs the
        // customer's row.
        if (tieneNombre && tienePlantilla)
            return;
        int elegida = modeloLocal;
        if (sesionConClientes()) {
            MemTable& clientes = consultas().tbConsClientes;
            // The customer is searched within the branch V_COD_AGE_CARGO, since the query's rows
            // depend on that parameter.
            preparaConsulta(clientes, {{u"V_COD_AGE"_s, texto(u"V_COD_AGE_CARGO"_s)}});
            if (const std::optional<Fila> cliente = busca(&clientes, u"V_COD"_s, m_e.CodCli)) {
                if (!tieneNombre)
                    anade(u"V_NOM_CLI"_s, cliente->texto(u"V_NOM"_s));
                const int propia = cliente->valor(campo).toInt();
                // With local model 4 and customer template 9, the shipment label keeps 4 and the
                // pickup label takes 9; with local model 0 both take 9. A customer value of 0
                // means none and never replaces the local model.
                if (!tienePlantilla && propia != 0 && (!soloSinModelo || modeloLocal == 0))
                    elegida = propia;
            }
        }
        if (!tienePlantilla)
            anade(campo, QString::number(elegida));
    }

    void departamento()
    {
        if (tiene(u"V_NOM_CLI_DEP"_s) || !sesionConClientes())
            return;
        MemTable& departamentos = consultas().tbConsCliDep;
        // Departments depend on branch and customer together, so a change of customer alone also
        // reloads them.
        preparaConsulta(departamentos, {{u"V_COD_AGE"_s, texto(u"V_COD_AGE_CARGO"_s)}, {u"V_COD_CLI"_s, m_e.CodCli}});
        if (const std::optional<Fila> fila = busca(&departamentos, u"V_COD"_s, m_e.CodCliDep))
            anade(u"V_NOM_CLI_DEP"_s, fila->texto(u"V_NOM"_s));
    }

    QString horaEntrega(const QString& destino, const QString& columna) const
    {
        // When the destination is in use its time is final, even if empty; the shipment's column
        // is not consulted.
        if (m_e.UsaDestino)
            return destino;
        if (!tiene(columna))
            return QString();
        const core::Variant hora = m_origen.value(columna);
        // Only the time part is kept, so a value of any day at half past nine gives "09:30".
        return hora.isEmpty() ? QString() : hora.toDateTime().time().toString(u"hh:mm"_s);
    }

    void repartidor()
    {
        if (tiene(u"V_NOM_REP"_s) || !sesionConClientes())
            return;
        MemTable& repartidores = consultas().tbConsRepartidores;
        // These rows are read for the destination branch, not for V_COD_AGE_CARGO as customers and
        // departments are.
        preparaConsulta(repartidores, {{u"V_COD_AGE"_s, texto(u"V_COD_AGE_DES"_s)}});
        if (const std::optional<Fila> fila = busca(&repartidores, u"V_COD"_s, m_e.CodRep))
            anade(u"V_NOM_REP"_s, fila->texto(u"V_NOM"_s));
    }

    void rutaDistribucion()
    {
        // This one column decides for all four: when the shipment has it, the description and
        // group are not added either.
        if (tiene(u"V_COD_RUTA_DIS"_s))
            return;
        TRutaDistribucion ruta;
        // Other logins skip the query and add the four pairs from the default structure.
        if (sesionConClientes())
            ruta = ConsultaRutaDistribucion(texto(u"V_COD_AGE_DES"_s), texto(u"V_CP_DES"_s), texto(u"V_COD_TIPO_SERV"_s));
        anade(u"V_COD_RUTA_DIS"_s, ruta.CodRutaDist);
        anade(u"V_DES_RUTA_DIS"_s, ruta.DesRutaDist);
        anade(u"V_COD_GRUPO_RUTA_DIS"_s, ruta.CodGrupoRuta);
        anade(u"V_DES_GRUPO_RUTA_DIS"_s, ruta.DesGrupoRuta);
    }

    const TEtiquetaEnCurso& m_e;
    const MemTable& m_origen;
    TParesEtiqueta& m_pares;
};

// The volume of three dimensions of the shipment in cubic metres; 0 without them.
double volumen(const MemTable& origen, const QString& sufijo)
{
    // The suffix selects the set of measures: "_ORI" reads F_ALTO_ORI, F_ANCHO_ORI and
    // F_LARGO_ORI. If one column is missing the volume is 0.
    const QString alto = u"F_ALTO"_s + sufijo, ancho = u"F_ANCHO"_s + sufijo, largo = u"F_LARGO"_s + sufijo;
    if (!origen.hasField(alto) || !origen.hasField(ancho) || !origen.hasField(largo))
        return 0;
    return PesoVolumetrico(4, origen.value(alto).toDouble(), origen.value(ancho).toDouble(), origen.value(largo).toDouble());
}

// The shipment's columns that the label table has too, in the label table's order; the values
// the completion needs are remembered.
TParesEtiqueta columnasEnvio(const MemTable& etiquetas, TEtiquetaEnCurso& e)
{
    const MemTable& origen = *e.Origen;
    // Parallel to the names below: a copied column that matches name i is stored through pointer
    // i, so both lists must keep the same order.
    QString* recordados[] = {&e.CodTipoServ, &e.CodSalRuta, &e.CodCli, &e.CodCliDep, &e.CodRep};
    const QString nombresRecordados[] = {u"V_COD_TIPO_SERV"_s, u"V_COD_SAL_RUTA"_s, u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s, u"V_COD_REP"_s};
    TParesEtiqueta pares;
    for (const dataset::Field& columna : etiquetas.fields()) {
        // Matched by name, so the two tables may order their columns differently; a negative index
        // means that the shipment lacks the column.
        const int campo = origen.fieldIndex(columna.name());
        if (campo < 0)
            continue;
        const dataset::Field& fuente = origen.field(campo);
        const core::Variant valor = origen.value(campo);
        QString texto;
        if (fuente.isText()) {
            const std::optional<QString> destino = e.UsaDestino ? textoDestino(e.Destino, columna.name()) : std::nullopt;
            // Line breaks are removed after choosing the source, so the destination's texts are
            // cleaned as well.
            texto = QuitaSaltosLinea(destino.value_or(valor.toString()));
        } else if (fuente.type() == dataset::FieldType::DateTime) {
            // Dates are never replaced by the destination's data; a null one becomes an empty
            // text.
            texto = valor.isEmpty() ? QString() : shortDateTimeText(valor.toDateTime());
        } else {
            const std::optional<QString> destino = e.UsaDestino ? valorDestino(e.Destino, columna.name()) : std::nullopt;
            texto = destino.value_or(textoValor(valor));
        }
        pares.append({columna.name(), texto});
        // The final text is remembered, not the shipment's raw value: with a destination in use,
        // V_COD_SAL_RUTA is the destination's, and its description is then looked up by that code.
        for (int i = 0; i < 5; ++i)
            if (columna.name().compare(nombresRecordados[i], Qt::CaseInsensitive) == 0)
                *recordados[i] = texto;
    }
    return pares;
}

void vaciaEtiquetas(MemTable& etiquetas)
{
    if (!etiquetas.isActive())
        return;
    // Taken off first so that rows hidden by the filter are deleted too and none remain from an
    // earlier run.
    etiquetas.setFiltered(false);
    BorraSinRegistrar(etiquetas);
}

} // namespace

// Adds to the end of pares and leaves the pairs already there. Origen must be set, and the codes
// in the label state filled, before the call.
void CompletaEtiqueta(const TEtiquetaEnCurso& etiqueta, TParesEtiqueta& pares)
{
    Q_ASSERT(etiqueta.Origen);
    Completa(etiqueta, pares).run();
}

// Replaces the whole content of the label table on each call, and leaves the cursor of origen past
// its last row.
void CopiaDatosEnvio(MemTable& origen, const MemTable* direcciones, const MemTable* bultos, const MemTable* albaranesDev,
                     const MemTable* referencias, int primerBulto, int ultimoBulto, const TDatosDestinoEtiqueta& destino, bool usaDestino)
{
    Q_ASSERT(fcdmConsultas);
    // Passing albaranesDev, even an empty table, sends the labels to the return-label table; the
    // other label table is then left untouched.
    MemTable& etiquetas = albaranesDev ? fcdmConsultas->tbConsImprEtiqDev : fcdmConsultas->tbConsImprEtiq;
    vaciaEtiquetas(etiquetas);
    // Both bounds at 0 mean all parcels: a shipment with I_BUL 3 gets labels 1 to 3. Bounds 2 and
    // 2 give just parcel 2, for each shipment in the source.
    const bool todosLosBultos = primerBulto == 0 && ultimoBulto == 0;
    // Lasts until the function ends, also through an exception, while the loop moves the shared
    // cursor over the rows.
    const dataset::FrozenControls congelada(origen);
    for (origen.first(); !origen.eof(); origen.next()) {
        // Made anew for each shipment, so codes remembered from the previous one cannot reach its
        // lookups.
        TEtiquetaEnCurso e;
        e.Origen = &origen;
        e.Direcciones = direcciones;
        e.Bultos = bultos;
        e.AlbaranesDev = albaranesDev;
        e.Referencias = referencias;
        e.Destino = destino;
        e.UsaDestino = usaDestino;
        e.MetrosCubOri = volumen(origen, u"_ORI"_s);
        e.MetrosCubVolpes = volumen(origen, u"_VOLPES"_s);
        const int primero = todosLosBultos ? 1 : primerBulto;
        // A source without parcel counts holds one parcel a row, as its label rows say.
        const int ultimo = !todosLosBultos ? ultimoBulto : origen.hasField(u"I_BUL"_s) ? origen.value(u"I_BUL"_s).toInt() : 1;
        // An I_BUL of 0 makes no label, since the loop starts at 1. Explicit bounds are not
        // checked against the shipment's count.
        for (int numero = primero; numero <= ultimo; ++numero) {
            e.Bulto = numero;
            TParesEtiqueta pares = columnasEnvio(etiquetas, e);
            CompletaEtiqueta(e, pares);
            // Both lists grow together, so a name and its value share the same index in the call
            // below.
            QStringList nombres, valores;
            for (const auto& [nombre, valor] : pares) {
                nombres.append(nombre);
                valores.append(valor);
            }
            AnadeRegistro(etiquetas, nombres, valores, true);
        }
    }
}
