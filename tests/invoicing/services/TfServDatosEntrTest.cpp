// The service's delivery data: the proof page's address from the general variable "URLPODServ"
// with the service's GUID without its braces, encoded; no template, no address and no button.
#include "invoicing/services/TfServDatosEntr.h"

#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The address is the template with {GUID} replaced. "{8F1C-22AB}" loses its braces, and a value
// without braces is taken as it is. In "a b&c" the space becomes %20 and the & becomes %26, so
// that it cannot be read as the start of another parameter. An empty template gives an empty
// address even when there is a GUID.
TEST(TfServDatosEntrTest, TheProofAddressTakesTheGuidWithoutBracesEncoded)
{
    struct Caso {
        QString plantilla, guid, direccion;
    };
    const Caso casos[]{
        {u"https://pod.example.com/servicio?guid={GUID}"_s, u"{8F1C-22AB}"_s, u"https://pod.example.com/servicio?guid=8F1C-22AB"_s},
        {u"https://pod.example.com/s/{GUID}"_s, u"a b&c"_s, u"https://pod.example.com/s/a%20b%26c"_s},
        {QString(), u"{8F1C-22AB}"_s, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantilla.toStdString());
        EXPECT_EQ(TfServDatosEntr::DireccionComprobante(c.plantilla, c.guid), c.direccion);
    }
}

TEST(TfServDatosEntrTest, TheDialogShowsTheProofOfTheServiceAndOffersTheBrowserOnlyWithAnAddress)
{
    for (const bool conPlantilla : {true, false}) {
        SCOPED_TRACE(conPlantilla);
        // New modules in each pass, so the variable set in the first is not there in the second,
        // which has to find no template at all.
        DataModules dm;
        if (conPlantilla)
            DataModules::openLocal(dm.consultas.tbConsVarGen,
                                   {{{u"V_NOM"_s, u"URLPODServ"_s}, {u"V_VALOR"_s, u"https://pod.example.com/servicio?guid={GUID}"_s}}});
        // Declared before the dialog, so that the table outlives the form that reads from it. It
        // has just the three fields this test fills in.
        dataset::MemTable servicio;
        for (const char* campo : {"V_NOM_COMPR", "V_DNI_COMPR", "U_GUID"})
            servicio.addField(dataset::Field(QString::fromLatin1(campo), dataset::FieldType::String, 60));
        DataModules::openLocal(servicio, {{{u"V_NOM_COMPR"_s, u"Luis Pardo"_s}, {u"V_DNI_COMPR"_s, u"87654321X"_s}, {u"U_GUID"_s, u"{AB-12}"_s}}});
        std::unique_ptr<TfServDatosEntr> f(TfFormBase::Nuevo<TfServDatosEntr>());
        f->setDataSource(&servicio);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        EXPECT_EQ(f->windowTitle(), u"Datos de entrega del servicio"_s);
        EXPECT_EQ(f->edNomCompr->text(), u"Luis Pardo"_s);
        EXPECT_EQ(f->edDniCompr->text(), u"87654321X"_s);
        // The GUID "{AB-12}" ends up in the address as AB-12. Without the template the address is
        // empty and the button is disabled, though the name and the identity number are still
        // shown.
        EXPECT_EQ(f->Direccion(), conPlantilla ? u"https://pod.example.com/servicio?guid=AB-12"_s : QString());
        EXPECT_EQ(f->bIrURL->isEnabled(), conPlantilla);
    }
}
