// The delivery note's check on the demo server, as the client builds it from the procedure's
// parameter file.
#include "invoicing/notes/bridge/PuenteAlbaran.h"

#include "data/TfcdmSincFactu.h"
#include "invoicing/routines/appServicios.h"
#include "platform/core/DateTime.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QDate>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace facturacion;

namespace {

using testsupport::Entrada;

// The bridge line of the demo service with that number and sub-number, copied into the note as
// the form has it when it opens on the line.
void notaDeLinea(TfcdmSincFactu& s, const QString& servicio, const QString& subalbaran)
{
    CargaServicioCompleto(servicio);
    MemTable& linea = s.tbServPuente;
    for (linea.first(); !linea.eof() && linea.value(u"V_SUBALBARAN"_s).toString() != subalbaran; linea.next()) {
    }
    ASSERT_FALSE(linea.eof()) << subalbaran.toStdString();
    CargaAlbaranDesdeServPuente(linea, s.tbAlbaranes, s.tbAlbAvisos);
    ASSERT_EQ(s.tbAlbaranes.recordCount(), 1);
}

QStringList lineasDe(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {u"no golden file "_s + ruta};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// A demo note passes the check as it is; what the stand-in codes or refuses reaches the client as
// the server answered it: a missing date (7), a time band or an agreed time the article does not
// allow (14, 15), another customer's or department's note refused outright.
TEST(CompruebaAlbaranServer, TheDemoNotesAndTheirFaultsGetTheServersAnswer)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        const char* servicio;
        std::function<void(MemTable&)> cambia;
        int codigo; // -1: refused
    };
    const auto igual = [](MemTable&) {};
    const Caso casos[] = {
        {"department's note", Entrada::Departamento, "0000043", igual, 0},
        {"time band the article refuses", Entrada::Departamento, "0000043",
         [](MemTable& n) { n.setValue(u"V_FRANJA_HORARIA"_s, u"M"_s); }, 14},
        {"agreed time the article refuses", Entrada::Departamento, "0000043",
         [](MemTable& n) {
             n.setValue(u"V_COD_ARTI"_s, u"INT"_s);
             n.setValue(u"SD_HORA_ALB_INI"_s, *core::DateTime::fromParts(1900, 1, 1, 10, 0));
         },
         15},
        {"another department", Entrada::Departamento, "0000043", [](MemTable& n) { n.setValue(u"V_COD_CLI_DEP"_s, u"DEP2"_s); }, -1},
        {"no date", Entrada::Cliente, "0000042", [](MemTable& n) { n.setValue(u"D_FECHA"_s, core::Variant::null()); }, 7},
        {"another customer", Entrada::Cliente, "0000042", [](MemTable& n) { n.setValue(u"V_COD_CLI"_s, u"00002"_s); }, -1},
    };
    // One server a login (the cases come grouped by login); the check writes nothing.
    std::unique_ptr<testsupport::SincFactuEnDemo> en;
    Entrada entrada = Entrada::Sucursal;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!en || entrada != c.entrada) {
            en.reset();
            en = std::make_unique<testsupport::SincFactuEnDemo>(c.entrada);
            entrada = c.entrada;
        }
        testsupport::SincFactuEnDemo& o = *en;
        ASSERT_TRUE(o.conectado);
        TfcdmSincFactu& s = *o.sincFactu;
        notaDeLinea(s, QString::fromLatin1(c.servicio), u"001"_s);
        s.tbAlbaranes.edit();
        c.cambia(s.tbAlbaranes);
        s.tbAlbaranes.post();
        o.server->clearCallLog();
        if (c.codigo < 0) {
            EXPECT_THROW(CompruebaAlbaranServidor(s.tbAlbaranes), std::exception);
        } else {
            EXPECT_EQ(CompruebaAlbaranServidor(s.tbAlbaranes), c.codigo);
        }
        EXPECT_EQ(o.llamadas(), QStringList{u"SincFactuService.ExecuteCommandEx"_s});
    }
}

// One check sends the golden inputs: every one of the sixteen, in the file's order, the session's
// branch first, the empty texts as empty texts and the unset times as null.
TEST(CompruebaAlbaranServer, OneCheckSendsTheGoldenInputs)
{
    testsupport::SincFactuEnDemo o(Entrada::Departamento);
    ASSERT_TRUE(o.conectado);
    notaDeLinea(*o.sincFactu, u"0000043"_s, u"001"_s);
    o.server->clearCallLog();
    EXPECT_EQ(CompruebaAlbaranServidor(o.sincFactu->tbAlbaranes), 0);
    QStringList llamadas;
    for (const auto& e : o.server->callLog())
        llamadas.append(e.service + u'.' + e.method + u' ' + e.detail);
    QStringList dorada = lineasDe(QStringLiteral(VELDA_SOURCE_DIR "/tests/invoicing/notes/bridge/CompruebaAlbaran.calls"));
    const QString hoy = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    for (QString& l : dorada)
        l.replace(u"{hoy}"_s, hoy);
    EXPECT_EQ(llamadas, dorada) << llamadas.join(u'\n').toStdString();
}
