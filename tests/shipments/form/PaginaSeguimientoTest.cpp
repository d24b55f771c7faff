#include "shipments/form/PaginaSeguimiento.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo server with the report module, the shipment form open at the demo shipment that fills
// every tab, with the write right.
struct PaginaSeguimientoFixture {
    PaginaSeguimientoFixture() { abre(u"0000001003"_s); }
    void abre(const QString& albaran) { AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s); }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    bool pulsa(const char* boton) const { return form().Comandos().pulsa(QString::fromLatin1(boton)); }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : o.server->callLog())
            n += e.method == metodo;
        return n;
    }
    // The follow-up rows of the demo shipment as the server keeps them.
    QStringList seguimientoServidor() const
    {
        MemTable& t = fcdmMantenimientos->tbEnvSeguimiento;
        form().Seguimiento().CargaSeguimientoEnvio();
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r.append(t.value(u"T_OBS"_s).toString() + (t.value(u"B_GRAVE"_s).toBool() ? u" (grave)"_s : QString()));
        return r;
    }
    bool habilitado(const char* boton) const { return form().Boton(QString::fromLatin1(boton))->isEnabled(); }

    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o;
    EnviosRegistrados registrados{o.m->client};
};

} // namespace

TEST(PaginaSeguimiento, AFollowUpRowIsAddedAndEditedInPlaceAndSavedByGrabar)
{
    PaginaSeguimientoFixture f;
    TfEnvios& form = f.form();
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsSeguimiento"_s));
    const QStringList antes = f.seguimientoServidor();
    ASSERT_TRUE(f.habilitado("tbtnNuevoSeguimiento"));

    ASSERT_TRUE(f.pulsa("tbtnNuevoSeguimiento"));
    MemTable& seg = fcdmMantenimientos->tbEnvSeguimiento;
    EXPECT_EQ(seg.state(), MemTable::State::Insert);
    EXPECT_TRUE(f.habilitado("tbtnGrabarSeguimiento"));
    EXPECT_FALSE(f.habilitado("tbtnNuevoSeguimiento"));
    EXPECT_FALSE(form.pcGeneral->isTabEnabled(form.pcGeneral->indexOf(form.Pestana(u"tsEstados"_s))));
    auto* memo = form.findChild<widgets::Memo*>(u"mdbObsSeg"_s);
    auto* grave = form.findChild<widgets::CheckBox*>(u"chbdbGrave"_s);
    ASSERT_TRUE(memo && grave);
    EXPECT_TRUE(memo->isEnabled());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    memo->setPlainText(u"Llamar al destinatario"_s);
    grave->setChecked(true);
    ASSERT_TRUE(f.pulsa("tbtnGrabarSeguimiento"));
    EXPECT_EQ(seg.state(), MemTable::State::Browse);
    EXPECT_TRUE(f.habilitado("tbtnNuevoSeguimiento"));
    EXPECT_FALSE(f.habilitado("tbtnGrabarSeguimiento"));
    QStringList despues = f.seguimientoServidor();
    EXPECT_EQ(despues.size(), antes.size() + 1);
    EXPECT_TRUE(despues.contains(u"Llamar al destinatario (grave)"_s)) << despues.join(u'|').toStdString();

    // "Editar" and "Cancelar": the change goes nowhere.
    form.Boton(u"tbtnEditarSeguimiento"_s)->setVisible(true);
    ASSERT_TRUE(f.pulsa("tbtnEditarSeguimiento"));
    EXPECT_EQ(seg.state(), MemTable::State::Edit);
    seg.setValue(u"T_OBS"_s, u"Otra cosa"_s);
    ASSERT_TRUE(f.pulsa("tbtnCancelarSeguimiento"));
    EXPECT_EQ(seg.state(), MemTable::State::Browse);
    EXPECT_TRUE(f.habilitado("tbtnNuevoSeguimiento"));
    EXPECT_EQ(f.seguimientoServidor(), despues);
}

TEST(PaginaSeguimiento, ARefusedSaveKeepsEditingAndBorrarOfAnUnsavedRowOnlyCancelsIt)
{
    PaginaSeguimientoFixture f;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    TfEnvios& form = f.form();
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsSeguimiento"_s));
    const QStringList antes = f.seguimientoServidor();
    MemTable& seg = fcdmMantenimientos->tbEnvSeguimiento;

    ASSERT_TRUE(f.pulsa("tbtnNuevoSeguimiento"));
    seg.setValue(u"T_OBS"_s, u"De otro envío"_s);
    // A shipment the session does not see: the server refuses the row.
    seg.setValue(u"V_ALBARAN"_s, u"0000009999"_s);
    ASSERT_TRUE(f.pulsa("tbtnGrabarSeguimiento"));
    EXPECT_FALSE(cajas.texts().isEmpty()) << "GrabaTabla says why";
    EXPECT_TRUE(f.habilitado("tbtnGrabarSeguimiento")) << "the tab stays in editing";
    EXPECT_FALSE(f.habilitado("tbtnNuevoSeguimiento"));
    ASSERT_TRUE(f.pulsa("tbtnCancelarSeguimiento"));
    EXPECT_EQ(f.seguimientoServidor(), antes);

    // "Borrar" while a new row is being typed: the insertion goes, nothing is sent.
    ASSERT_TRUE(f.pulsa("tbtnNuevoSeguimiento"));
    form.Boton(u"tbtnBorrarSeguimiento"_s)->setVisible(true);
    form.Boton(u"tbtnBorrarSeguimiento"_s)->setEnabled(true);
    const int envios = f.llamadas(u"UpdateData"_s);
    cajas.clear();
    ASSERT_TRUE(f.pulsa("tbtnBorrarSeguimiento"));
    EXPECT_EQ(cajas.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
    EXPECT_EQ(seg.state(), MemTable::State::Browse);
    EXPECT_EQ(seg.recordCount(), antes.size());
    EXPECT_EQ(f.llamadas(u"UpdateData"_s), envios);

    // A saved row is deleted on the server.
    ASSERT_FALSE(antes.isEmpty());
    seg.first();
    ASSERT_TRUE(f.pulsa("tbtnBorrarSeguimiento"));
    EXPECT_EQ(f.seguimientoServidor(), antes.mid(1));
}

TEST(PaginaSeguimiento, TheReloadsRunTheirTabsLoadersAndACancelledShipmentDisablesThem)
{
    PaginaSeguimientoFixture f;
    TfEnvios& form = f.form();
    struct Caso {
        const char* boton;
        MemTable* tabla;
    };
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    for (const Caso& c : {Caso{"tbtnRefrescarMensajes", &m.tbMensajesEnvio}, Caso{"tbtnRefrescarTrazResLec", &m.tbEnvTrazResLec},
                          Caso{"tbtnRefrescarTrazRepResLec", &m.tbEnvTrazRepResLec}, Caso{"tbtnRefrescarSeguimiento", &m.tbEnvSeguimiento}}) {
        SCOPED_TRACE(c.boton);
        c.tabla->close();
        ASSERT_TRUE(f.pulsa(c.boton));
        EXPECT_TRUE(c.tabla->isActive());
        EXPECT_FALSE(c.tabla->isEmpty());
    }
    form.MarcaEnvioAnulado(true);
    for (const char* b : {"tbtnRefrescarMensajes", "tbtnRefrescarTrazResLec", "tbtnImprTrazResLec", "tbtnRefrescarTrazRepResLec",
                          "tbtnImprTrazRepResLec", "tbtnGeneraMensaje", "tbtnNuevoSeguimiento"})
        EXPECT_FALSE(f.habilitado(b)) << b;
    form.MarcaEnvioAnulado(false);
    EXPECT_TRUE(f.habilitado("tbtnImprTrazResLec"));
}

