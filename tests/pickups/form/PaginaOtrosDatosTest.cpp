#include "pickups/form/PaginaOtrosDatos.h"

#include "data/TableOperations.h"
#include "platform/core/DateTime.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using recogidas::PaginaOtrosDatos;

namespace {

struct OtrosDatosSola : ContextoRecogidaSinHost {
    explicit OtrosDatosSola(const QString& plantilla)
    {
        dataset::MemTable& variables = dm.consultas.tbConsVarGen;
        DataModules::openLocal(variables, {{{u"V_NOM"_s, u"URLDetSegRec"_s}, {u"V_VALOR"_s, plantilla}}});
        pagina = new PaginaOtrosDatos(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }
    void muestraRecogida(const QString& guid, QDate fecha, const QString& origen = u"000009"_s)
    {
        muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, origen}, {u"U_GUID"_s, guid},
                 {u"D_FEC_REC"_s, core::Variant(core::DateTime::fromDate(fecha))}});
    }
    QLineEdit* url() const { return pagina->findChild<QLineEdit*>(u"edURLDetSegRec"_s); }
    PaginaOtrosDatos* pagina = nullptr;
};

} // namespace

TEST(PaginaOtrosDatosRecogida, TheTrackingAddressPutsTheGuidAndTheDatePercentEncodedAndReadsItsTemplateOnce)
{
    OtrosDatosSola p(u"https://seguimiento.velda.example/rec?id={GUID}&f={FECHA}"_s);
    p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
    p.pagina->Muestra();
    EXPECT_EQ(p.url()->text(), u"https://seguimiento.velda.example/rec?id=1A2B3C4D-0000-4000-8000-00000000ABCD&f=07%2F03%2F24"_s);
    const QUrlQuery consulta(QUrl(p.url()->text()).query());
    EXPECT_EQ(consulta.queryItemValue(u"f"_s, QUrl::FullyDecoded), u"07/03/24"_s);
    EXPECT_TRUE(p.pagina->findChild<QWidget*>(u"pnOtrosDatos"_s)->isEnabled());

    // The template is read once per showing of the form.
    p.dm.consultas.tbConsVarGen.close();
    p.muestraRecogida(u"{00000000-0000-4000-8000-000000000001}"_s, {2023, 12, 31});
    p.pagina->Muestra();
    EXPECT_EQ(p.url()->text(), u"https://seguimiento.velda.example/rec?id=00000000-0000-4000-8000-000000000001&f=31%2F12%2F23"_s);
    p.pagina->PasoMostrar();
    p.muestraRecogida(u"{00000000-0000-4000-8000-000000000002}"_s, {2023, 12, 31});
    p.pagina->Muestra();
    EXPECT_TRUE(p.url()->text().isEmpty());

    p.recogida.Recogidas().close();
    p.pagina->Muestra();
    EXPECT_TRUE(p.url()->text().isEmpty());
    EXPECT_FALSE(p.pagina->findChild<QWidget*>(u"pnOtrosDatos"_s)->isEnabled());
}

TEST(PaginaOtrosDatosRecogida, ATemplateThatIsNotHttpOpensNothing)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv registro("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    testsupport::RecordingProgram abridor(dir, u"xdg-open"_s);
    testsupport::RecordingProgram navegador(dir, u"x-www-browser"_s);
    testsupport::ScopedEnv path("PATH", abridor.folder());
    for (const QString& plantilla : {u"file:///etc/{GUID}"_s, u"javascript:alert('{GUID}')"_s}) {
        SCOPED_TRACE(plantilla.toStdString());
        OtrosDatosSola p{plantilla};
        p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
        p.pagina->Muestra();
        EXPECT_FALSE(p.url()->text().isEmpty());
        EXPECT_TRUE(p.comandos.pulsa(u"bIrURLDetSegRec"_s));
    }
    EXPECT_FALSE(QFileInfo::exists(abridor.program() + u".args"_s));
    EXPECT_FALSE(QFileInfo::exists(navegador.program() + u".args"_s));
}

TEST(PaginaOtrosDatosRecogida, TheTabShowsWhileAnotherBranchCollectsThePickup)
{
    OtrosDatosSola p{QString()};
    p.pagina->MuestraPestanaOtrosDatos();
    EXPECT_TRUE(p.pagina->VisibleEnPaginas());
    p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7}, u"000001"_s);
    p.pagina->MuestraPestanaOtrosDatos();
    EXPECT_FALSE(p.pagina->VisibleEnPaginas());
    p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7}, u"000002"_s);
    p.pagina->MuestraPestanaOtrosDatos();
    EXPECT_TRUE(p.pagina->VisibleEnPaginas());
}
