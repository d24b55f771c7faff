// A new delivery note on a new bridge line of a demo service, filled from the service's customer
// or department as the demo server gives them.
#include "invoicing/notes/form/TfAlbaranes.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"
#include "invoicing/routines/appServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SincFactuEnDemo.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;
using testsupport::Entrada;

// "Nuevo" takes the line's customer: its article and the sender's side from the customer, or from
// its department when the line has one, the province from the customer; nothing is asked of a
// new note's empty side.
TEST(NuevoAlbaranServer, ANewNoteTakesTheSenderFromTheCustomerOrItsDepartment)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        const char* servicio;
        const char* departamento;
        const char* nombreOrigen;
        const char* direccionOrigen;
    };
    const Caso casos[] = {
        {"customer", Entrada::Cliente, "0000042", "", "Cliente de demostración", "Calle de la Industria 14"},
        {"department", Entrada::Departamento, "0000043", "DEP1", "Departamento de demostración", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::SincFactuEnDemo o(c.entrada);
        ASSERT_TRUE(o.conectado);
        ManejaTeclado teclado;
        TfcdmSincFactu& s = *o.sincFactu;
        CargaServicioCompleto(QString::fromLatin1(c.servicio));
        // The branch's lists, as the services form opens them.
        for (MemTable* lista : {&s.tbConsArticulos, &s.tbConsRutas, &s.tbConsRepartidores, &s.tbConsVarGen}) {
            lista->setParam(u"V_COD_AGE"_s, u"000001"_s);
            lista->open();
        }
        MemTable& linea = s.tbServPuente;
        linea.append();
        linea.setValue(u"V_ALBARAN"_s, QString::fromLatin1(c.servicio));
        linea.setValue(u"V_SUBALBARAN"_s, u"009"_s);
        linea.setValue(u"V_COD_CLI"_s, u"00001"_s);
        linea.setValue(u"V_COD_CLI_DEP"_s, QString::fromLatin1(c.departamento));

        MessageBoxRecorder cajas(QMessageBox::Ok);
        QPointer<TfAlbaranes> nota = TfFormBase::Nuevo<TfAlbaranes>();
        nota->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        nota->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(nota));
        nota->Albaran().setPuedeEditar(true);
        nota->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modInsercion);
        ASSERT_TRUE(nota->Comandos().pulsa(u"tbtnNuevo"_s));
        MemTable& n = s.tbAlbaranes;
        EXPECT_EQ(n.value(u"V_TRANSITO"_s).toString(), u"P"_s);
        EXPECT_EQ(n.value(u"V_COD_ARTI"_s).toString(), u"NAC"_s);
        EXPECT_EQ(n.value(u"V_NOM_ORI"_s).toString(), QString::fromUtf8(c.nombreOrigen));
        EXPECT_EQ(n.value(u"V_DIR_ORI"_s).toString(), QString::fromUtf8(c.direccionOrigen));
        EXPECT_EQ(n.value(u"V_COD_PRO_ORI"_s).toString(), u"28"_s);
        EXPECT_TRUE(n.value(u"V_NOM_DES"_s).toString().isEmpty());
        // The boxes show it: the sender's, the codes' names from the branch's lists, and the
        // agreed time window the article allows.
        EXPECT_EQ(nota->findChild<QLineEdit*>(u"bebdNomOri"_s)->text(), QString::fromUtf8(c.nombreOrigen));
        EXPECT_EQ(nota->PaginaGeneral().Cliente->descripcion()->text(), u"Cliente de demostración"_s);
        EXPECT_EQ(nota->PaginaGeneral().Articulo->descripcion()->text(), u"Envío nacional"_s);
        EXPECT_TRUE(nota->PaginaDatos().chbHorario->isEnabled());
        EXPECT_FALSE(nota->PaginaDatos().Pais->codigo()->isEnabled());
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        delete nota;
    }
}
