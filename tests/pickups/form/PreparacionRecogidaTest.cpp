/*
 * Checks the preparation of a new pickup on local tables, with no server: the field lists, the
 * code's format, the emptiers and what New leaves in each opening mode. A fixture sets the
 * session, opens the tables with a case's rows and hands the preparation call-backs that write
 * down what they were asked. A case picks mode and login, shows a pickup if its mode copies one,
 * calls Nuevo and then reads the tables and the noted steps. The mode has to be set before the
 * tables are filled, as it decides which tables are used.
 */
#include "pickups/form/PreparacionRecogida.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "pickups/form/CamposPreparacionRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QMap>

#include <gtest/gtest.h>

using dataset::MemTable;
using recogidas::PreparacionRecogida;
using namespace Qt::StringLiterals;

namespace {

using Fila = QList<std::pair<QString, core::Variant>>;

// Turns a case's short list of pairs into the values a table opens with, in the same order.
// Columns not named are left to the table.
dataset::FieldValues valores(const Fila& fila)
{
    dataset::FieldValues v;
    for (const auto& [campo, valor] : fila)
        v.append({campo, valor});
    return v;
}

// The preparation over the local data modules: the shown pickup's tables opened with the rows a
// case gives, the counter answering 123 and every call-back noted.
struct Preparacion {
    // Only logins other than the branch's get a customer, and only the department's gets a
    // department. The mode is set here, after the preparation member was built, so the preparation
    // has to read it from the shown pickup when New runs.
    explicit Preparacion(TModoAperturaRecogidas modo = moaRecRecogida, quint8 login = LoginKind::Branch)
    {
        SesionActiva.TipoLogin = login;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodCliente = login == LoginKind::Branch ? QString() : u"00001"_s;
        SesionActiva.CodDepartamento = login == LoginKind::Department ? u"D1"_s : QString();
        recogida.setModoApertura(modo);
        // Opened without rows, so no variable is defined unless a case opens it again with one;
        // the vehicles' lookup knows just "V1".
        DataModules::openLocal(dm.consultas.tbConsVarGen);
        DataModules::openLocal(dm.consultas.tbConsVehiculos, {valores({{u"V_COD"_s, u"V1"_s}, {u"V_DES"_s, u"Furgoneta"_s}})});
    }

    // Each call-back writes to the fixture through its own pointer, so the fixture must not be
    // moved or copied once built.
    PreparacionRecogida::Contexto contexto()
    {
        PreparacionRecogida::Contexto c(recogida);
        // The same number is given however often it is asked for, so a second reservation shows
        // only in the length of "pedidos".
        c.proxContador = [this](const QString& nombre) {
            pedidos.append(nombre);
            return contador;
        };
        c.muestraCodigo = [this](const QString& texto) { codigo = texto; };
        // Noted before the tables are opened, so a case can tell whether New found them closed. It
        // opens each entry table of the current mode without rows.
        c.abreTablasVacias = [this] {
            pasos.append(u"abre"_s);
            for (MemTable* t : recogida.TablasEntrada())
                DataModules::openLocal(*t);
        };
        c.calculaKms = [this] { pasos.append(u"kms"_s); };
        // The step keeps the code of the customer it was given, as in "destino 00001", so a case
        // checks both the call and its row.
        c.cargaDestinoCliente = [this](const MemTable& t) { pasos.append(u"destino " + t.value(u"V_COD"_s).toString()); };
        c.cargaOrigenCliente = [this](const MemTable& t) { pasos.append(u"origen " + t.value(u"V_COD"_s).toString()); };
        c.avisosVacios = [] { return true; };
        c.cargaAvisosCliente = [this](const MemTable& t) { pasos.append(u"avisos " + t.value(u"V_COD"_s).toString()); };
        return c;
    }

    // The shown pickup: a row of each entry table as a load leaves it.
    void muestra(const Fila& recogidaFila, const Fila& avisos = {}, const Fila& referencias = {}, const QList<Fila>& destinos = {})
    {
        // Asked for at each call, since the set of tables follows the opening mode chosen in the
        // constructor.
        const TablasRecogida& t = recogida.Tablas();
        DataModules::openLocal(recogida.Recogidas(), {valores(recogidaFila)});
        DataModules::openLocal(*t.tbRecAvisos, filas(avisos));
        DataModules::openLocal(*t.tbRecRef, filas(referencias));
        // The destinations table may be absent from the set, so its pointer is checked before use;
        // the other tables are taken as present.
        if (t.tbRecDestinos) {
            // Inside this block the list hides the function of the same name.
            QList<dataset::FieldValues> filas;
            for (const Fila& d : destinos)
                filas.append(valores(d));
            DataModules::openLocal(*t.tbRecDestinos, filas);
        }
        // As a load leaves them: rows that are no change.
        for (MemTable* tabla : recogida.TablasEntrada())
            tabla->clearChanges();
    }

    // An empty list gives no row at all, not one blank row, so a case that leaves out the notices
    // or the references starts with those tables empty.
    static QList<dataset::FieldValues> filas(const Fila& fila)
    {
        if (fila.isEmpty())
            return {};
        return {valores(fila)};
    }

    // Walks the table from its first row and leaves it at the end, so a caller that needs a row
    // afterwards has to position it again. A null value comes out as an empty text.
    QStringList columna(MemTable& tabla, const QString& campo)
    {
        QStringList v;
        for (tabla.first(); !tabla.eof(); tabla.next())
            v.append(tabla.value(campo).toString());
        return v;
    }

    // The guard is the first member: it takes the session's values before the constructor's body
    // overwrites them and gives them back when all the other members are gone.
    testsupport::SesionActivaGuard sesion;
    DataModules dm;
    RecogidaMostrada recogida{dm.mantenimientos, dm.consultas};
    qint64 contador = 123;
    // A text no counter gives, so a New that never shows its code is told from one that shows an
    // empty code.
    QString codigo = u"sin tocar"_s;
    QStringList pedidos;
    QStringList pasos;
    // Last, because its context refers to the pickup, the counter and the lists above, which must
    // be built before it and outlive it.
    PreparacionRecogida preparacion{contexto()};
};

// Every branch code here differs from the session's "000001", so a check can tell a copied branch
// from one the session gave. The amounts are not zero for the same reason: a default would not
// pass for a copy.
const Fila recogidaMostrada{
    {u"V_COD"_s, u"0000000077"_s},       {u"V_COD_AGE_CARGO"_s, u"000002"_s}, {u"V_COD_AGE_SOL"_s, u"000009"_s},
    {u"V_COD_AGE_ORI"_s, u"000003"_s},   {u"V_COD_AGE_DES"_s, u"000004"_s},   {u"V_COD_REP"_s, u"REP1"_s},
    {u"V_COD_ENV"_s, u"E1"_s},           {u"V_COD_CLI"_s, u"00001"_s},        {u"V_NOM_ORI"_s, u"Remitente"_s},
    {u"V_DIR_ORI"_s, u"Calle Uno"_s},    {u"V_CP_ORI"_s, u"28001"_s},         {u"V_NOM_DES"_s, u"Propio"_s},
    {u"V_DIR_DES"_s, u"Calle Propia"_s}, {u"V_CP_DES"_s, u"41001"_s},         {u"I_BUL"_s, 4},
    {u"F_PESO"_s, 3.5},                  {u"F_REEMBOLSO"_s, 12.25},           {u"F_BASE_IMP"_s, 10.0},
    {u"V_REF"_s, u"REF"_s},              {u"B_LEIDA"_s, true},                {u"I_NUM_ENVIOS"_s, 2},
    {u"V_COD_TIPO_SERV"_s, u"24"_s},     {u"V_OBS"_s, u"Obs"_s},              {u"B_REC_PROG_WEB"_s, false}};
// The sender and the recipient have different switches and addresses set, so notices written to
// the wrong side would show.
const Fila avisosMostrados{{u"V_COD_REC"_s, u"0000000077"_s},
                           {u"V_REM_MOVILES"_s, u"600000001"_s},
                           {u"B_REM_ALTA_SMS"_s, true},
                           {u"V_DES_DIR_EMAILS"_s, u"d@e.es"_s},
                           {u"B_DES_REP_EMAIL"_s, true}};

// The amounts follow the id, which tells the rows apart after a copy: id 5 gives 5 packages and a
// weight of 1.5 * 5 = 7.5. The shipment is a variant so that a case can give a code, an empty text
// or a null.
Fila destino(const QString& nombre, int id, const core::Variant& envio)
{
    return {{u"V_COD_REC"_s, u"0000000077"_s},
            {u"I_ID"_s, id},
            {u"V_NOM"_s, nombre},
            {u"V_DIR"_s, QString(u"Calle " + nombre)},
            {u"V_CP"_s, u"08001"_s},
            {u"V_COD_AGE"_s, u"000005"_s},
            {u"V_COD_ENV"_s, envio},
            {u"I_BUL"_s, id},
            {u"F_PESO"_s, 1.5 * id},
            {u"B_DES_ALTA_SMS"_s, true},
            {u"V_OBS"_s, QString(u"Obs " + nombre)}};
}

} // namespace

// The field lists are data: their totals catch a transcription slip, and every field is a column
// of the table it is read from or written to.
TEST(PreparacionRecogida, TheFieldListsHaveTheirTotalsAndNameColumnsOfTheirTables)
{
    struct Caso {
        const char* lista;
        FilaRecogida fila;
        int opcional;
        int total;
    };
    // Counts by list, table and optional mark together: a field moved to another table or with its
    // mark changed alters two counts, even if the list keeps its length.
    QMap<std::tuple<QString, int, int>, int> cuenta;
    const auto suma = [&](const char* lista, const auto& campos) {
        for (const CampoPreparacion& c : campos)
            ++cuenta[{QLatin1String(lista), int(c.fila), c.opcional}];
    };
    suma("copia", CamposCopiaDatosRecogida);
    suma("nunca", CamposNuncaCopiados);
    suma("pendiente", CamposRecogidaCopiaPend);
    suma("destinos", CamposRecDestinosCopiaPend);
    // For the list "copia" the parts are 46 + 15 + 2 + 23 = 86 fields. Adding or removing a field
    // means changing its part here.
    const Caso casos[] = {
        {"copia", FilaRecogida::Recogida, 0, 46},    {"copia", FilaRecogida::Recogida, 1, 15}, {"copia", FilaRecogida::Referencias, 1, 2},
        {"copia", FilaRecogida::Avisos, 1, 23},      {"nunca", FilaRecogida::Recogida, 0, 17}, {"nunca", FilaRecogida::Avisos, 0, 2},
        {"nunca", FilaRecogida::Destino, 0, 5},      {"pendiente", FilaRecogida::Recogida, 0, 58},
        {"pendiente", FilaRecogida::Avisos, 0, 22},  {"destinos", FilaRecogida::Destino, 0, 48},
    };
    int casosTotal = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        EXPECT_EQ((cuenta.value({QLatin1String(c.lista), int(c.fila), c.opcional})), c.total);
        casosTotal += c.total;
    }
    // The parts add up to 86 + 24 + 80 + 48 = 238, which has to equal the lengths of the four
    // lists. A field with a combination of table and mark not listed above is in no case, and only
    // this sum finds it.
    EXPECT_EQ(int(CamposCopiaDatosRecogida.size() + CamposNuncaCopiados.size() + CamposRecogidaCopiaPend.size()
                  + CamposRecDestinosCopiaPend.size()),
              casosTotal);

    DataModules dm;
    // The return type is written out so that the table comes back by reference. The destinations'
    // case leaves the switch and takes the last return, so each path gives a table.
    const auto tabla = [&](FilaRecogida fila) -> const MemTable& {
        switch (fila) {
        case FilaRecogida::Recogida: return dm.mantenimientos.tbRecogidas;
        case FilaRecogida::Avisos: return dm.mantenimientos.tbRecAvisos;
        case FilaRecogida::Referencias: return dm.mantenimientos.tbRecRef;
        case FilaRecogida::Destino: break;
        }
        return dm.mantenimientos.tbRecDestinos;
    };
    const auto columnas = [&](const auto& campos) {
        for (const CampoPreparacion& c : campos) {
            const QString campo = QString::fromUtf16(c.campo);
            SCOPED_TRACE(campo.toStdString());
            EXPECT_TRUE(tabla(c.fila).hasField(campo));
            // Some fields are filled from a destination's column with another name, so that name
            // too must exist in the destinations table. Where it is not given, only the target is
            // checked.
            if (c.origen) {
                EXPECT_TRUE(dm.mantenimientos.tbRecDestinos.hasField(QString::fromUtf16(c.origen)));
            }
        }
    };
    columnas(CamposCopiaDatosRecogida);
    columnas(CamposRecogidaCopiaPend);
    columnas(CamposRecDestinosCopiaPend);
}

TEST(PreparacionRecogida, TheCounterIsPaddedToTenDigitsAndALongerValueStaysWhole)
{
    // 1234567890 is the boundary, ten digits that need no padding; the next value has eleven and
    // must not be cut, or two pickups could share a code.
    const std::pair<qint64, const char*> casos[] = {
        {123, "0000000123"}, {1, "0000000001"}, {1234567890, "1234567890"}, {12345678901, "12345678901"}};
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(PreparacionRecogida::CodigoRecogida(valor), QLatin1String(texto));
}

// The emptiers leave each open table without rows, its key parameter a single blank and nothing
// to send; a closed table stays closed.
TEST(PreparacionRecogida, TheEmptiersLeaveNoRowNoChangeAndABlankKey)
{
    Preparacion p;
    // Each table gets a row first, as emptying a table already empty would prove nothing.
    p.muestra(recogidaMostrada, avisosMostrados, {{u"V_COD_REC"_s, u"0000000077"_s}, {u"V_REF_2"_s, u"R2"_s}},
              {destino(u"A"_s, 1, u"E"_s)});
    MemTable& destinos = *p.recogida.Destinos();
    // Closed by hand after the load, to see that its emptier does not open it again.
    destinos.close();
    p.preparacion.VaciaRecogida();
    p.preparacion.VaciaAvisos();
    p.preparacion.VaciaReferencias();
    p.preparacion.VaciaDestinos();
    const TablasRecogida& t = p.recogida.Tablas();
    // The key's name differs: the pickup's own table uses "V_COD", while the notices and the
    // references point to it with "V_COD_REC".
    const std::pair<MemTable*, QString> tablas[] = {{t.tbRecogidas, u"V_COD"_s}, {t.tbRecAvisos, u"V_COD_REC"_s}, {t.tbRecRef, u"V_COD_REC"_s}};
    for (const auto& [tabla, clave] : tablas) {
        SCOPED_TRACE(tabla->objectName().toStdString());
        ASSERT_TRUE(tabla->isActive());
        EXPECT_EQ(tabla->recordCount(), 0);
        EXPECT_FALSE(tabla->hasChanges());
        // A parameter that was never set reads as an empty text here, which is not the single
        // blank, so it fails too.
        EXPECT_EQ(tabla->param(clave).value_or(core::Variant()).toString(), u" ");
    }
    EXPECT_FALSE(destinos.isActive());
}

// A New with the tables closed opens them empty first and appends exactly one pickup, notices and
// references row, the code reserved from the counter "RECOGIDAS".
TEST(PreparacionRecogida, NewWithTheTablesClosedOpensThemAndAppendsOneRowToEach)
{
    // No pickup is shown before New, so the entry tables are still closed when it starts.
    Preparacion p;
    p.preparacion.Nuevo();
    EXPECT_EQ(p.pasos.count(u"abre"_s), 1);
    const TablasRecogida& t = p.recogida.Tablas();
    for (MemTable* tabla : {t.tbRecogidas, t.tbRecAvisos, t.tbRecRef}) {
        SCOPED_TRACE(tabla->objectName().toStdString());
        // The appended row is still being entered, so it is not counted yet: the insert state with
        // a count of 0 means one open row and nothing posted before it.
        EXPECT_EQ(tabla->state(), MemTable::State::Insert);
        EXPECT_EQ(tabla->recordCount(), 0);
    }
    // The destinations are opened too but get no row of their own.
    EXPECT_EQ(t.tbRecDestinos->recordCount(), 0);
    // The whole list is compared, so this also proves that just one number was reserved.
    EXPECT_EQ(p.pedidos, QStringList{u"RECOGIDAS"_s});
    EXPECT_EQ(p.codigo, u"0000000123");
    EXPECT_EQ(p.recogida.ModoDatos(), RecogidaMostrada::TModoDatosRecogidas::modRecInsercion);
    EXPECT_EQ(p.recogida.Recogidas().value(u"V_COD_AGE_CARGO"_s).toString(), u"000001");
    EXPECT_FALSE(p.recogida.Recogidas().value(u"B_REC_PROG_WEB"_s).toBool());
}

// Each opening mode: what it leaves as the mode, whether the origin's kilometres are computed, and
// the customer's step for a customer login.
TEST(PreparacionRecogida, EachModeComputesTheKilometresAndEndsInItsMode)
{
    struct Caso {
        TModoAperturaRecogidas modo;
        bool kms;
        TModoAperturaRecogidas final;
    };
    // Two modes do not last: the pending destinations and the copy end as a plain
    // "moaRecRecogida", so later steps treat the row as an ordinary new pickup. The modes without
    // kilometres are those two, the plain one, the added pickup and Tralvo.
    const Caso casos[] = {
        {moaRecRecogida, false, moaRecRecogida},        {moaRecIncidencia, true, moaRecIncidencia},
        {moaRecCargo, true, moaRecCargo},               {moaRecAddRecogida, false, moaRecAddRecogida},
        {moaRecRegNoImp, true, moaRecRegNoImp},         {moaInfRecNoGen, true, moaInfRecNoGen},
        {moaBusqRecNoGen, true, moaBusqRecNoGen},       {moaGenRecDestinos, false, moaRecRecogida},
        {moaRecTralvo, false, moaRecTralvo},            {moaRecDestinoNoImp, true, moaRecDestinoNoImp},
        {moaRecCopia, false, moaRecRecogida},           {moaValRec, true, moaValRec},
        {moaRecDevAsoc, true, moaRecDevAsoc},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.modo));
        Preparacion p(c.modo);
        // Filled in every mode, also in those that must ignore it, so that each New starts from a
        // loaded pickup.
        p.muestra(recogidaMostrada, avisosMostrados);
        DataModules::openLocal(p.dm.mantenimientos.tbRecogidasNoImp, {valores({{u"V_NOM_ORI"_s, u"No importada"_s}})});
        DataModules::openLocal(p.dm.mantenimientos.tbRecogidasNoGen, {valores({{u"V_NOM_ORI"_s, u"No generada"_s}})});
        p.preparacion.Nuevo();
        EXPECT_EQ(p.pasos.contains(u"kms"_s), c.kms);
        EXPECT_EQ(p.recogida.ModoApertura(), c.final);
        EXPECT_EQ(p.codigo, u"0000000123");
        // Read through the shown pickup, so in the Tralvo mode it is that mode's own table that
        // must be inserting.
        EXPECT_EQ(p.recogida.Recogidas().state(), MemTable::State::Insert);
    }
}

// The copy of a pickup with two destinations: the same addresses, amounts and notices, two new
// destinations without shipment, requested by the session's branch, no courier, no references.
TEST(PreparacionRecogida, ACopyKeepsTheAddressesAmountsAndNoticesAndDropsTheFieldsNeverCopied)
{
    // A branch login, so the session gives the requesting branch and the creating user but no
    // customer.
    Preparacion p(moaRecCopia);
    p.muestra(recogidaMostrada, avisosMostrados,
              {{u"V_COD_REC"_s, u"0000000077"_s}, {u"V_REF_2"_s, u"R2"_s}, {u"V_REF_3"_s, u"R3"_s}},
              {destino(u"A"_s, 5, u"E5"_s), destino(u"B"_s, 6, core::Variant::null())});
    p.preparacion.Nuevo();

    MemTable& r = p.recogida.Recogidas();
    EXPECT_EQ(p.recogida.ModoApertura(), moaRecRecogida);
    // The charged branch stays the copied "000002", not the session's "000001"; the pending
    // destinations' mode below behaves differently there.
    const Fila iguales{{u"V_COD_AGE_CARGO"_s, u"000002"_s}, {u"V_COD_AGE_ORI"_s, u"000003"_s}, {u"V_COD_AGE_DES"_s, u"000004"_s},
                       {u"V_NOM_ORI"_s, u"Remitente"_s},    {u"V_DIR_DES"_s, u"Calle Propia"_s},  {u"I_BUL"_s, 4},
                       {u"F_PESO"_s, 3.5},                  {u"F_REEMBOLSO"_s, 12.25},             {u"V_REF"_s, u"REF"_s},
                       {u"V_COD_CLI"_s, u"00001"_s}};
    for (const auto& [campo, valor] : iguales)
        EXPECT_EQ(r.value(campo).toString(), valor.toString()) << campo.toStdString();
    // Values that differ from the shown pickup's: the requesting branch goes from "000009" to
    // "000001", the courier "REP1" is gone and the count of shipments falls from 2 to 0. The code
    // stays empty in the row, since the reserved one is handed to the call-back that shows it.
    const Fila nuevos{{u"V_COD_AGE_SOL"_s, u"000001"_s}, {u"V_COD_REP"_s, QString()}, {u"V_COD_ENV"_s, QString()},
                      {u"V_COD_USU_ALTA"_s, u"DEMO"_s}, {u"V_COD"_s, QString()},     {u"I_NUM_ENVIOS"_s, u"0"_s}};
    for (const auto& [campo, valor] : nuevos)
        EXPECT_EQ(r.value(campo).toString(), valor.toString()) << campo.toStdString();
    EXPECT_FALSE(r.value(u"B_LEIDA"_s).toBool());

    MemTable& avisos = *p.recogida.Tablas().tbRecAvisos;
    EXPECT_EQ(avisos.value(u"V_REM_MOVILES"_s).toString(), u"600000001");
    EXPECT_TRUE(avisos.value(u"B_REM_ALTA_SMS"_s).toBool());
    EXPECT_TRUE(avisos.value(u"B_DES_REP_EMAIL"_s).toBool());
    MemTable& referencias = *p.recogida.Tablas().tbRecRef;
    // The new references row exists but "R2" and "R3" of the shown pickup are not carried over.
    EXPECT_TRUE(referencias.value(u"V_REF_2"_s).toString().isEmpty());
    EXPECT_TRUE(referencias.value(u"V_REF_3"_s).toString().isEmpty());

    MemTable& destinos = *p.recogida.Destinos();
    // Both destinations are there and in their order, the one already shipped included: unlike the
    // pending mode, a copy does not choose among them.
    EXPECT_EQ(p.columna(destinos, u"V_NOM"_s), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(p.columna(destinos, u"V_COD_ENV"_s), (QStringList{QString(), QString()}));
    // From the ids 5 and 6: 1.5 * 5 = 7.5 and 1.5 * 6 = 9.
    EXPECT_EQ(p.columna(destinos, u"F_PESO"_s), (QStringList{u"7.5"_s, u"9"_s}));
    // Negative ids mark rows not numbered yet, so the copies cannot be taken for the old
    // destinations 5 and 6.
    for (destinos.first(); !destinos.eof(); destinos.next())
        EXPECT_LT(destinos.value(u"I_ID"_s).toInt(), 0);
}

// The pending destinations: with the pickup's own recipient shipped, the first destination without
// shipment becomes the recipient and the others its destinations; without, the own recipient
// stays and every destination without shipment goes along.
TEST(PreparacionRecogida, PendingDestinationsGiveTheRecipientAndTheDestinationsStillWithoutShipment)
{
    struct Caso {
        const char* nombre;
        core::Variant envioPropio;
        QString destinatario;
        QStringList destinos;
    };
    // Of the destinations A, B and C only A is shipped. With the own recipient shipped as "E1", B
    // becomes the recipient and C remains; with it pending, "Propio" stays and both B and C
    // remain. A is in neither result.
    const Caso casos[] = {
        {"own shipped", u"E1"_s, u"B"_s, {u"C"_s}},
        {"own pending", QString(), u"Propio"_s, {u"B"_s, u"C"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Preparacion p(moaGenRecDestinos);
        // A copy, since the loop below changes the shipment and the shared row must stay as it is
        // for the other cases.
        Fila fila = recogidaMostrada;
        for (auto& [campo, valor] : fila)
            if (campo == u"V_COD_ENV")
                valor = c.envioPropio;
        // B has a null shipment and C an empty one: both have to count as not shipped.
        p.muestra(fila, avisosMostrados, {},
                  {destino(u"A"_s, 1, u"EA"_s), destino(u"B"_s, 2, core::Variant::null()), destino(u"C"_s, 3, QString())});
        p.preparacion.Nuevo();

        MemTable& r = p.recogida.Recogidas();
        EXPECT_EQ(p.recogida.ModoApertura(), moaRecRecogida);
        EXPECT_EQ(r.value(u"V_NOM_DES"_s).toString(), c.destinatario);
        EXPECT_EQ(r.value(u"V_NOM_ORI"_s).toString(), u"Remitente");
        // Here the charged branch is the session's, where the plain copy keeps the shown pickup's
        // "000002".
        EXPECT_EQ(r.value(u"V_COD_AGE_CARGO"_s).toString(), u"000001");
        EXPECT_EQ(r.value(u"V_COD_AGE_SOL"_s).toString(), u"000001");
        EXPECT_EQ(p.columna(*p.recogida.Destinos(), u"V_NOM"_s), c.destinos);
        EXPECT_EQ(p.recogida.Tablas().tbRecAvisos->value(u"V_REM_MOVILES"_s).toString(), u"600000001");
        // Stops the case before the next line uses the pointer.
        ASSERT_TRUE(p.preparacion.RecogidaCopiaPend());
        // The kept copy has to give its text column the same length as the pickup's, otherwise a
        // long name could not pass through it whole.
        EXPECT_EQ(p.preparacion.RecogidaCopiaPend()->field(u"V_NOM_DES"_s).size(), p.recogida.Recogidas().field(u"V_NOM_DES"_s).size());
        // Only when B took the recipient's place do its values replace the pickup's own: branch
        // "000005" for "000004", its remarks in "V_OBS_DES", and 2 packages instead of 4.
        if (c.destinatario == u"B") {
            EXPECT_EQ(r.value(u"V_COD_AGE_DES"_s).toString(), u"000005");
            EXPECT_EQ(r.value(u"V_OBS_DES"_s).toString(), u"Obs B");
            EXPECT_EQ(r.value(u"I_BUL"_s).toInt(), 2);
        }
    }
}

// A customer's preferences: only the values that are set replace the column defaults.
TEST(PreparacionRecogida, ACustomersPreferencesReplaceOnlyTheValuesThatAreSet)
{
    struct Caso {
        int bultos;
        double peso;
        int bultosEsperados;
        double pesoEsperado;
    };
    // Zero packages and weight count as not set, so the defaults remain; 3 and 2.5 are taken. The
    // other preferences are the same in both passes.
    for (const Caso& c : {Caso{0, 0.0, 0, 0.0}, Caso{3, 2.5, 3, 2.5}}) {
        SCOPED_TRACE(c.bultos);
        Preparacion p(moaRecRecogida, LoginKind::Customer);
        // The row has to match the session's branch and customer, with a null department as this
        // login has none. The weight comes from "F_PESO_ORI" but goes to the pickup's "F_PESO",
        // and the empty reference counts as not set.
        DataModules::openLocal(p.dm.mantenimientos.tbPrefRecogidas,
                               {valores({{u"V_COD_AGE"_s, u"000001"_s},
                                         {u"V_COD_CLI"_s, u"00001"_s},
                                         {u"V_COD_CLI_DEP"_s, core::Variant::null()},
                                         {u"V_COD_TIPO_SERV"_s, u"48"_s},
                                         {u"I_BUL"_s, c.bultos},
                                         {u"F_PESO_ORI"_s, c.peso},
                                         {u"V_REF"_s, QString()},
                                         {u"V_OBS_DES"_s, u"Llamar antes"_s}})});
        // The customer's own row, from which the call-backs get their code.
        DataModules::openLocal(p.dm.mantenimientos.tbClientes, {valores({{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"00001"_s}})});
        p.preparacion.Nuevo();
        MemTable& r = p.recogida.Recogidas();
        EXPECT_EQ(r.value(u"V_COD_TIPO_SERV"_s).toString(), u"48");
        EXPECT_EQ(r.value(u"I_BUL"_s).toInt(), c.bultosEsperados);
        EXPECT_DOUBLE_EQ(r.value(u"F_PESO"_s).toDouble(), c.pesoEsperado);
        EXPECT_TRUE(r.value(u"V_REF"_s).toString().isEmpty());
        EXPECT_EQ(r.value(u"V_OBS_DES"_s).toString(), u"Llamar antes");
        EXPECT_EQ(r.value(u"V_COD_CLI"_s).toString(), u"00001");
        // Only steps that name the customer are compared, so the opening of the tables does not
        // count. The order matters: first the destination, then the notices, and no origin step in
        // this mode.
        EXPECT_EQ(p.pasos.filter(u"00001"_s), (QStringList{u"destino 00001"_s, u"avisos 00001"_s}));
    }
}

// The Tralvo mode leaves the destinations alone, marks the new row as scheduled on the web and
// fills the sender from the customer.
TEST(PreparacionRecogida, TralvoKeepsTheDestinationsAndMarksTheRowScheduledOnTheWeb)
{
    Preparacion p(moaRecTralvo, LoginKind::Customer);
    // Opened directly in the data module, so the check does not depend on whether this mode's set
    // of tables includes the destinations.
    DataModules::openLocal(p.dm.mantenimientos.tbRecDestinos, {valores(destino(u"A"_s, 1, QString()))});
    DataModules::openLocal(p.dm.mantenimientos.tbClientes, {valores({{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"00001"_s}})});
    p.preparacion.Nuevo();
    EXPECT_TRUE(p.recogida.Recogidas().value(u"B_REC_PROG_WEB"_s).toBool());
    // In this mode the new row lives in "tbRecTralvo", so the check above read the mark from there
    // and not from the usual pickups table.
    EXPECT_EQ(p.recogida.Recogidas().objectName(), p.dm.mantenimientos.tbRecTralvo.objectName());
    EXPECT_EQ(p.dm.mantenimientos.tbRecDestinos.recordCount(), 1);
    // The opposite of the plain mode: the customer is where the goods are picked up, so the
    // destination step must not run.
    EXPECT_TRUE(p.pasos.contains(u"origen 00001"_s));
    EXPECT_FALSE(p.pasos.contains(u"destino 00001"_s));
}

// "RecVehDef": a vehicle of the lookup is taken, an unknown one leaves the column's default, no
// variable changes nothing.
TEST(PreparacionRecogida, TheDefaultVehicleIsTakenOnlyWhenTheLookupHasIt)
{
    // The fixture's lookup holds only "V1", so "V9" is the unknown vehicle. The last value is
    // unassigned and stands for a variable that does not exist.
    const std::pair<core::Variant, QString> casos[] = {{u"V1"_s, u"V1"_s}, {u"V9"_s, QString()}, {core::Variant(), QString()}};
    for (const auto& [variable, vehiculo] : casos) {
        SCOPED_TRACE(variable.toString().toStdString());
        Preparacion p;
        // Without a value the table stays as the fixture opened it, with no rows, which differs
        // from a variable with an empty value.
        if (!variable.isUnassigned())
            DataModules::openLocal(p.dm.consultas.tbConsVarGen, {valores({{u"V_NOM"_s, u"RecVehDef"_s}, {u"V_VALOR"_s, variable}})});
        p.preparacion.Nuevo();
        EXPECT_EQ(p.recogida.Recogidas().value(u"V_COD_VEH"_s).toString(), vehiculo);
    }
}

// A return pickup takes the shipment's fields: texts, the date, the notice switches.
TEST(PreparacionRecogida, AReturnPickupTakesTheShipmentsFields)
{
    Preparacion p(moaRecDevAsoc);
    // Only some members are set: the checks need the given ones to arrive, and the recipient's
    // notice switch to stay off.
    TStructEnvioARec envio;
    envio.NomDes = u"Devuelve a"_s;
    envio.CPOri = u"28002"_s;
    // A date without a time of its own, so just the date part is compared below.
    envio.FecRec = core::DateTime::fromDate(QDate(2026, 3, 2));
    // The switch is set for the sender and the mobile for the recipient, so crossing the two sides
    // would fail one of the last three checks.
    envio.RemAltaSMS = true;
    envio.DesMoviles = u"611"_s;
    envio.CodEnvDev = u"000001000001000000042"_s;
    // Handed over before New, which takes the return pickup's fields from it.
    p.recogida.setEnvio(envio);
    p.preparacion.Nuevo();
    MemTable& r = p.recogida.Recogidas();
    EXPECT_EQ(r.value(u"V_NOM_DES"_s).toString(), u"Devuelve a");
    EXPECT_EQ(r.value(u"V_CP_ORI"_s).toString(), u"28002");
    EXPECT_EQ(r.value(u"D_FEC_REC"_s).toDateTime().date(), QDate(2026, 3, 2));
    EXPECT_EQ(r.value(u"V_COD_ENV_DEV"_s).toString(), u"000001000001000000042");
    MemTable& avisos = *p.recogida.Tablas().tbRecAvisos;
    EXPECT_TRUE(avisos.value(u"B_REM_ALTA_SMS"_s).toBool());
    EXPECT_FALSE(avisos.value(u"B_DES_ALTA_SMS"_s).toBool());
    EXPECT_EQ(avisos.value(u"V_DES_MOVILES"_s).toString(), u"611");
}
