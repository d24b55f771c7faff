/*
 * Runs New on the demo server once for each opening mode listed and compares the resulting pickup
 * row, joined into one text, with the expected text. Each pass shows the same stored pickup in its
 * mode, fills two local source tables and a shipment, and then calls Nuevo with call-backs that
 * reach the server. The data modules and the server's counter live through the whole loop, so the
 * entry tables are closed before each load and the codes of successive passes must follow one
 * another.
 */
#include "pickups/form/PreparacionRecogida.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "service/IMantenimientosService.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using recogidas::PreparacionRecogida;
using namespace Qt::StringLiterals;

namespace {

// The new row's fields a case compares, joined as "FIELD=value" by "; ".
const QStringList camposComparados{u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_SOL"_s, u"V_COD_AGE_DES"_s, u"V_COD_USU_ALTA"_s,
                                   u"V_NOM_ORI"_s,       u"V_NOM_DES"_s,     u"I_BUL"_s,         u"F_PESO"_s,
                                   u"V_COD_TIPO_SERV"_s, u"B_REC_PROG_WEB"_s, u"I_NUM_ENVIOS"_s, u"V_COD_ENV_DEV"_s};

// A field the table lacks is left out of the text. Each expected text names all twelve fields, so
// a missing column shows as a difference instead of passing unseen. The table shown depends on the
// mode, which is why the columns are asked for at all.
QString fila(const MemTable& t)
{
    QStringList partes;
    for (const QString& campo : camposComparados)
        if (t.hasField(campo))
            partes.append(campo + u'=' + t.value(campo).toString());
    return partes.join(u"; ");
}

// The new row as a branch user's: its branch charges, requests and (unless the source gives none)
// delivers, the user creates it.
QString conDefectos(const QString& origen, const QString& destino, const QString& bultosPeso, const QString& servicio,
                    const QString& resto = u"B_REC_PROG_WEB=False; I_NUM_ENVIOS=0; V_COD_ENV_DEV="_s,
                    const QString& agenciaDestino = u"000001"_s)
{
    // The pieces follow the order of "camposComparados", since the rows are compared as plain
    // text. With origin "Devuelve" and service "24", for instance, the text holds
    // "V_NOM_ORI=Devuelve" and later "V_COD_TIPO_SERV=24". A field added to the list needs its
    // place here and in the text written out in full below.
    return u"V_COD_AGE_CARGO=000001; V_COD_AGE_SOL=000001; V_COD_AGE_DES="_s + agenciaDestino + u"; V_COD_USU_ALTA=DEMO; V_NOM_ORI="_s + origen
           + u"; V_NOM_DES="_s + destino + u"; "_s + bultosPeso + u"; V_COD_TIPO_SERV="_s + servicio + u"; "_s + resto;
}

} // namespace

// Over the real channel, on the demo's pickup R000000001 shown: each opening mode's New gives its
// new row, its code the next of the server's counter padded to ten digits.
TEST(PreparacionRecogidaEnDemo, EachOpeningModeGivesItsGoldenNewRowAndTheNextCode)
{
    // Declared before the server, so the session's values are put back after the server and its
    // login are gone.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer s(QString(), true);
    ASSERT_TRUE(s.loggedIn);
    TfClientDataModule& cliente = s.d->client;
    TfcdmMantenimientos& m = s.d->mantenimientos;
    const QString resto = u"B_REC_PROG_WEB=False; I_NUM_ENVIOS=0; V_COD_ENV_DEV="_s;
    // The row of a mode that copies nothing: no names, no service, and zero packages and weight.
    const QString vacio = conDefectos({}, {}, u"I_BUL=0; F_PESO=0"_s, {});
    const QString demo = conDefectos(u"Cliente de demostración"_s, u"Distribuciones Sur"_s, u"I_BUL=1; F_PESO=2"_s, u"24"_s);
    struct Caso {
        TModoAperturaRecogidas modo;
        QString golden;
    };
    // Fields that a source row does not set stay at their defaults: the not imported row gives two
    // packages but no weight, so 2 and 0, and the not generated one a weight but no packages, so 0
    // and 5.5. The Tralvo row is written out in full because it has neither a destination branch
    // nor a false "B_REC_PROG_WEB".
    const Caso casos[] = {
        {moaRecRecogida, vacio},
        {moaRecIncidencia, vacio},
        {moaRecCargo, vacio},
        {moaRecAddRecogida, vacio},
        // The copied rows give no destination branch: the copy takes that too.
        {moaRecRegNoImp, conDefectos(u"No importada"_s, u"Destino no importado"_s, u"I_BUL=2; F_PESO=0"_s, {}, resto, {})},
        {moaInfRecNoGen, conDefectos(u"No generada"_s, {}, u"I_BUL=0; F_PESO=5.5"_s, u"48"_s, resto, {})},
        {moaBusqRecNoGen, conDefectos(u"No generada"_s, {}, u"I_BUL=0; F_PESO=5.5"_s, u"48"_s, resto, {})},
        {moaGenRecDestinos, demo},
        {moaRecTralvo,
         u"V_COD_AGE_CARGO=000001; V_COD_AGE_SOL=000001; V_COD_AGE_DES=; V_COD_USU_ALTA=DEMO; V_NOM_ORI=; V_NOM_DES=; "
         "I_BUL=0; F_PESO=0; V_COD_TIPO_SERV=; B_REC_PROG_WEB=True; I_NUM_ENVIOS=0; V_COD_ENV_DEV="_s},
        {moaRecDestinoNoImp, vacio},
        {moaRecCopia, demo},
        {moaValRec, vacio},
        {moaRecDevAsoc, conDefectos(u"Devuelve"_s, u"Vuelve a"_s, u"I_BUL=0; F_PESO=0"_s, u"24"_s,
                                    u"B_REC_PROG_WEB=False; I_NUM_ENVIOS=0; V_COD_ENV_DEV=000001000001000000042"_s)},
    };
    // The demo seeds the pickups' counter past its pickups' codes.
    qint64 anterior = 1000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.modo));
        // A new shown pickup for each mode, but over the same data modules, so what the previous
        // pass left in their tables is still there.
        RecogidaMostrada recogida(m, s.d->consultas);
        // Set before the tables are asked for, because the mode decides which table holds the
        // pickup.
        recogida.setModoApertura(c.modo);
        // Drops the rows of the previous mode, so that the load below starts from closed tables.
        for (MemTable* t : recogida.TablasEntrada())
            t->close();
        CargaTablasRecogida(cliente, m, u"R000000001"_s, c.modo, 0);
        // This table and the next get their row in every mode, not only in those that copy from
        // them. A mode reading a source that is not its own would then show the wrong names.
        m.tbRecogidasNoImp.close();
        DataModules::openLocal(m.tbRecogidasNoImp,
                               {{{u"V_NOM_ORI"_s, u"No importada"_s}, {u"V_NOM_DES"_s, u"Destino no importado"_s}, {u"I_BUL"_s, 2}}});
        DataModules::openLocal(m.tbRecogidasNoGen,
                               {{{u"V_NOM_ORI"_s, u"No generada"_s}, {u"F_PESO"_s, 5.5}, {u"V_COD_TIPO_SERV"_s, u"48"_s}}});
        TStructEnvioARec envio;
        envio.NomOri = u"Devuelve"_s;
        envio.NomDes = u"Vuelve a"_s;
        envio.CodAgeCargo = u"000001"_s;
        envio.CodAgeDes = u"000001"_s;
        envio.CodTipoServ = u"24"_s;
        envio.CodEnvDev = u"000001000001000000042"_s;
        // Given in every mode too, though only the return pickup's expected row carries its names
        // and its "V_COD_ENV_DEV".
        recogida.setEnvio(envio);
        QString codigo;
        // The call-backs below hold references to locals of this pass. Those are declared before
        // the preparation and so outlive it.
        PreparacionRecogida::Contexto contexto(recogida);
        // The number comes from the server's counter and each call uses one up. The service is
        // created first because the next line calls through it.
        contexto.proxContador = [&](const QString& nombre) {
            cliente.CreaServicioMantenimientos(false, CanalPrincipal());
            qint64 valor = 0;
            cliente.ServicioMantenimientos()->ProxContador(nombre, valor);
            return valor;
        };
        contexto.muestraCodigo = [&](const QString& texto) { codigo = texto; };
        // The empty code loads no pickup. The mode is read when the call is made, so the tables
        // opened are those of the mode in force then.
        contexto.abreTablasVacias = [&] { CargaDatosRecogida(cliente, m, {}, recogida.ModoApertura()); };
        PreparacionRecogida preparacion(std::move(contexto));
        preparacion.Nuevo();

        EXPECT_EQ(fila(recogida.Recogidas()).toStdString(), c.golden.toStdString());
        // Ten characters first, since the comparison as a number below would not notice missing
        // zeros.
        EXPECT_EQ(codigo.size(), 10);
        // The first mode gets 1000 + 1, shown as "0000001001", and the thirteenth "0000001013". A
        // mode that asked for two numbers, or for none, would break the sequence.
        EXPECT_EQ(codigo.toLongLong(), anterior + 1);
        anterior = codigo.toLongLong();
    }
}
