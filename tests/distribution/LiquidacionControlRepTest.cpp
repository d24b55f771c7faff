/*
 * Checks how LiquidacionControlRep marks couriers as settled and takes the mark back, with
 * callbacks that record in place of windows and server. Control passes from MarcaRepLiquidado or
 * DesmarcaRepLiquidado to the functions of its Contexto: the selection is read, amounts are
 * calculated when marking, the user gets a question or the deposit dialog, and the mark is sent.
 * The code that comes back decides whether the table's rows change. Calls are logged in llamadas
 * and boxes in cajas, while the other members hold the answers, which a case sets after
 * construction and before the call.
 */
#include "distribution/monitor/LiquidacionControlRep.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "base/appGlobales.h"
#include "service/RepReembolsoStruct.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The couriers REP01 (not settled), REP02 (settled) and REP03 (not settled) on the local table;
// every call and box of the settlement recorded, the answers given by the case.
struct LiquidacionSinVentana {
    // Fills the table and then builds the Contexto. Its lambdas capture this and read the members
    // when they are called, which is why a case can set its answers later; it also means the
    // object must stay at the address where it was built.
    LiquidacionSinVentana()
    {
        // The session is global, so it is set again for each case. DEMO is the user that a mark
        // with a deposit must carry.
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        modelo.setFechaMonitor(QDate(2026, 12, 21));
        // The settling time is filled just for a settled row. liquidados() shows it as @, which
        // tells REP02, settled from the start, from rows that the test marks.
        const auto fila = [](const char* codigo, bool liquidado) -> dataset::FieldValues {
            return {{u"V_COD"_s, QString::fromUtf8(codigo)},
                    {u"B_LIQUIDADO"_s, liquidado},
                    {u"D_FEC_HORA_LIQ"_s, liquidado ? core::Variant(core::DateTime(46377.5)) : core::Variant::null()}};
        };
        DataModules::openLocal(d.consultas.tbConsControlRep, {fila("REP01", false), fila("REP02", true), fila("REP03", false)});
        // Read-only, as its fetch leaves it.
        d.consultas.tbConsControlRep.setReadOnly(true);
        LiquidacionControlRep::Contexto c;
        // Keeps the order of the selection, not that of the table: REP03 and REP01 are sent on as
        // REP03,REP01.
        c.seleccion = [this] {
            QList<LiquidacionControlRep::Seleccionado> out;
            for (const QString& codigo : seleccion) {
                dataset::MemTable& t = d.consultas.tbConsControlRep;
                // The flag is read from the current row, so the table has to be moved to each code
                // first, and the codes of a case must exist in the table.
                t.locate(u"V_COD"_s, codigo);
                out.append({codigo, t.value(u"B_LIQUIDADO"_s).toBool()});
            }
            return out;
        };
        // Gives a row just to couriers that have an entry in importes, so an empty hash leads to
        // the flow without a deposit. REP03 and REP01 with 65.5 for REP01 give one row, the 1 at
        // the end of the expected dialog call.
        c.calculaIngresos = [this](const QStringList& codigos) {
            llamadas.append(u"CalculaRepIngresos "_s + codigos.join(u','));
            RepReembolsosStructArray a;
            for (const QString& codigo : codigos)
                if (importes.contains(codigo)) {
                    RepReembolsoStruct& r = a.AddNew();
                    r.strCodRep = codigo;
                    r.dTotal = importes.value(codigo);
                }
            return a;
        };
        c.confirma = [this](const QString& pregunta) {
            cajas.append(u"Confirmación: "_s + pregunta);
            return si;
        };
        // An empty optional stands for a cancelled dialog, after which no mark is sent. Otherwise
        // the value is the bank that goes with the mark.
        c.dialogoIngresos = [this](const QStringList& codigos, const RepReembolsosStructArray& a) {
            llamadas.append(u"TfRepIngresos "_s + codigos.join(u',') + u' ' + QString::number(a.Count()));
            return banco;
        };
        c.marca = [this](const QStringList& codigos, bool liquida, const QString& usuario, int idBanco) {
            // The call with three strings fills %1 to %3 in one pass and the second call puts the
            // bank in %4. The quotes make an empty user visible as ''.
            llamadas.append(u"MarcaRepartidorLiquidado %1 %2 '%3' %4"_s.arg(codigos.join(u','), liquida ? u"true"_s : u"false"_s, usuario)
                                .arg(idBanco));
            // The member with the result code of the case, not a courier's code as in the loops
            // above.
            return codigo;
        };
        // The title goes first, so the expected boxes tell "Error: " from "Información: ".
        c.mensaje = [this](const QString& texto, const QString& titulo) { cajas.append(titulo + u": "_s + texto); };
        liquidacion = std::make_unique<LiquidacionControlRep>(modelo, std::move(c));
    }

    // Lists the settled codes in table order, with @ where the time is filled. It starts as
    // "REP02@"; marking the other two gives "REP01 REP02@ REP03", so a new mark sets the flag and
    // leaves the time empty.
    QString liquidados()
    {
        QStringList out;
        dataset::MemTable& t = d.consultas.tbConsControlRep;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"B_LIQUIDADO"_s).toBool())
                out.append(t.value(u"V_COD"_s).toString() + (t.value(u"D_FEC_HORA_LIQ"_s).isEmpty() ? u""_s : u"@"_s));
        return out.join(u' ');
    }

    // Must stay ahead of modelo, which is built on two of its tables: members are initialised in
    // this order and destroyed in reverse.
    DataModules d;
    ModeloInfControlRep modelo{d.consultas.tbConsControlRep, d.consultas.tbConsRepMensajes};
    std::unique_ptr<LiquidacionControlRep> liquidacion;
    QStringList seleccion;
    QHash<QString, double> importes;
    // With the defaults the user says yes, the dialog counts as cancelled and the mark succeeds.
    bool si = true;
    std::optional<int> banco;
    int codigo = 0;
    QStringList llamadas;
    QStringList cajas;
};

const QString kProcesoFinalizadoLiqRep = u"Información: Proceso finalizado"_s;
const QString kPreguntaMarcarLiqRep = u"Confirmación: Se van a marcar como liquidados los repartidores seleccionados.\n\n¿Desea continuar?"_s;
const QString kPreguntaDesmarcarLiqRep =
    u"Confirmación: Se van a desmarcar como liquidados los repartidores seleccionados.\n\n¿Desea continuar?"_s;

} // namespace

// Without amounts the user is asked, and the mark goes out with an empty user and bank 0. With
// amounts the deposit dialog takes the place of the question, and the session's user and the
// chosen bank go along. Codes 0 and -1 change the rows; 1 to 4 leave them as they were.
TEST(LiquidacionControlRep, MarkingSettledSendsOnlyTheUnsettledAndChangesRowsOnSuccess)
{
    const struct {
        const char* que;
        QStringList seleccion;
        QHash<QString, double> importes;
        bool si;
        std::optional<int> banco;
        // The codes 1, 2 and 3 each bring their own error box. 4 has no text, so the question is
        // the last box and the unchanged rows are the one sign of failure.
        int codigo;
        QStringList llamadas;
        QStringList cajas;
        const char* liquidados;
    } casos[] = {
        {"nobody selected", {}, {}, true, {}, 0, {}, {u"Error: Debe seleccionar al menos un repartidor"_s}, "REP02@"},
        {"only settled ones selected", {u"REP02"_s}, {}, true, {}, 0, {},
         {u"Error: Debe seleccionar al menos un repartidor que no se encuentre marcado como liquidado"_s}, "REP02@"},
        {"one of two already settled, no amounts: asked, then only the other sent",
         {u"REP02"_s, u"REP03"_s}, {}, true, {}, 0,
         {u"CalculaRepIngresos REP03"_s, u"MarcaRepartidorLiquidado REP03 true '' 0"_s},
         {kPreguntaMarcarLiqRep, kProcesoFinalizadoLiqRep}, "REP02@ REP03"},
        {"no amounts, No: nothing sent", {u"REP01"_s}, {}, false, {}, 0, {u"CalculaRepIngresos REP01"_s}, {kPreguntaMarcarLiqRep}, "REP02@"},
        {"amounts open the deposit dialog; its bank and the session's user go with the mark",
         {u"REP03"_s, u"REP01"_s}, {{u"REP01"_s, 65.5}}, true, 1, 0,
         {u"CalculaRepIngresos REP03,REP01"_s, u"TfRepIngresos REP03,REP01 1"_s, u"MarcaRepartidorLiquidado REP03,REP01 true 'DEMO' 1"_s},
         {kProcesoFinalizadoLiqRep}, "REP01 REP02@ REP03"},
        {"the deposit dialog cancelled: nobody marked", {u"REP01"_s}, {{u"REP01"_s, 65.5}}, true, {}, 0,
         {u"CalculaRepIngresos REP01"_s, u"TfRepIngresos REP01 1"_s}, {}, "REP02@"},
        {"an unknown bank: its message, no row changed", {u"REP01"_s}, {{u"REP01"_s, 65.5}}, true, 99, 2,
         {u"CalculaRepIngresos REP01"_s, u"TfRepIngresos REP01 1"_s, u"MarcaRepartidorLiquidado REP01 true 'DEMO' 99"_s},
         {u"Error: El banco indicado para el ingreso automático no existe"_s}, "REP02@"},
        {"an unexpected error", {u"REP01"_s}, {}, true, {}, 1,
         {u"CalculaRepIngresos REP01"_s, u"MarcaRepartidorLiquidado REP01 true '' 0"_s},
         {kPreguntaMarcarLiqRep, u"Error: Se produjo un error inesperado durante el proceso"_s}, "REP02@"},
        {"a user who cannot pay in", {u"REP01"_s}, {{u"REP01"_s, 1.0}}, true, 1, 3,
         {u"CalculaRepIngresos REP01"_s, u"TfRepIngresos REP01 1"_s, u"MarcaRepartidorLiquidado REP01 true 'DEMO' 1"_s},
         {u"Error: El usuario que ingresa no existe o no está activo"_s}, "REP02@"},
        {"a code without text: no message, no row changed", {u"REP01"_s}, {}, true, {}, 4,
         {u"CalculaRepIngresos REP01"_s, u"MarcaRepartidorLiquidado REP01 true '' 0"_s}, {kPreguntaMarcarLiqRep}, "REP02@"},
        {"a negative code is a success", {u"REP01"_s}, {}, true, {}, -1,
         {u"CalculaRepIngresos REP01"_s, u"MarcaRepartidorLiquidado REP01 true '' 0"_s}, {kPreguntaMarcarLiqRep, kProcesoFinalizadoLiqRep},
         "REP01 REP02@"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        LiquidacionSinVentana l;
        l.seleccion = c.seleccion;
        l.importes = c.importes;
        l.si = c.si;
        l.banco = c.banco;
        l.codigo = c.codigo;
        // Taken after the table was opened and filled, so the comparison below isolates what the
        // marking itself would log.
        const dataset::Delta antes = l.d.consultas.tbConsControlRep.delta();
        l.liquidacion->MarcaRepLiquidado();
        EXPECT_EQ(l.llamadas, c.llamadas);
        EXPECT_EQ(l.cajas, c.cajas);
        EXPECT_EQ(l.liquidados(), QString::fromUtf8(c.liquidados));
        // The table is read-only before the call and has to be so afterwards, whether rows were
        // changed or the case stopped early.
        EXPECT_TRUE(l.d.consultas.tbConsControlRep.isReadOnly());
        EXPECT_EQ(l.d.consultas.tbConsControlRep.delta(), antes) << "the rows change in memory, unlogged";
    }
}

// Picks the settled ones from the selection, asks, and sends them with false, an empty user and
// bank 0. With REP01 and REP02 selected just REP02 is sent, and after code 0 the list of settled
// couriers is empty.
TEST(LiquidacionControlRep, UnmarkingAsksNoAmountsAndClearsTheTime)
{
    const struct {
        const char* que;
        QStringList seleccion;
        bool si;
        // 1 gives the same unexpected-error text as when marking; 5 reports a day that is already
        // validated. Both leave REP02 settled.
        int codigo;
        QStringList llamadas;
        QStringList cajas;
        const char* liquidados;
    } casos[] = {
        {"none of the selected settled", {u"REP01"_s},
         true, 0, {}, {u"Error: Debe seleccionar al menos un repartidor que se encuentre marcado como liquidado"_s}, "REP02@"},
        {"the settled one of two", {u"REP01"_s, u"REP02"_s}, true, 0, {u"MarcaRepartidorLiquidado REP02 false '' 0"_s},
         {kPreguntaDesmarcarLiqRep, kProcesoFinalizadoLiqRep}, ""},
        {"No", {u"REP02"_s}, false, 0, {}, {kPreguntaDesmarcarLiqRep}, "REP02@"},
        {"refused", {u"REP02"_s}, true, 1, {u"MarcaRepartidorLiquidado REP02 false '' 0"_s},
         {kPreguntaDesmarcarLiqRep, u"Error: Se produjo un error inesperado durante el proceso"_s}, "REP02@"},
        {"a validated day", {u"REP02"_s}, true, 5, {u"MarcaRepartidorLiquidado REP02 false '' 0"_s},
         {kPreguntaDesmarcarLiqRep, u"Error: Alguna de las jornadas ya se encuentra validada"_s}, "REP02@"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // importes and banco keep their defaults, since neither the calculation nor the dialog may
        // appear among the calls.
        LiquidacionSinVentana l;
        l.seleccion = c.seleccion;
        l.si = c.si;
        l.codigo = c.codigo;
        l.liquidacion->DesmarcaRepLiquidado();
        EXPECT_EQ(l.llamadas, c.llamadas);
        EXPECT_EQ(l.cajas, c.cajas);
        EXPECT_EQ(l.liquidados(), QString::fromUtf8(c.liquidados));
    }
}
