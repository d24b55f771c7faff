// The reading points' sheet on the demo server: the list each kind of user gets, the group that
// narrows and widens it again, the fragment of the ticked points built from the codes and branches
// kept beside the list (a code holding " - " too), no point ticked, and the sheet read back from
// its PDF.
#include "distribution/prints/TfImprPuntosLect.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window on the demo server for a user of the type, a label printer configured.
struct PuntosEnDemo {
    explicit PuntosEnDemo(const QString& tipoUsuario = u"1"_s)
    {
        // The members are built before this body runs, so the user type and the printer are set
        // over whatever the sign-on left in the session, and before the window that reads them is
        // created.
        SesionActiva.TipoUsuario = tipoUsuario;
        SesionActiva.ImpresoraEtiquetas = u"PDF"_s;
        fcdmConsultas->tbConsGrupoPuntoLect.open();
        form = testsupport::muestraVentana<TfImprPuntosLect>();
    }
    QStringList items() const
    {
        // Each entry is the whole visible text, such as "PL0001 - [000001] - Muelle de llegada",
        // so a comparison covers the code, the branch, the description and the order of the list.
        QStringList out;
        for (int i = 0; i < form->PunLect.lista->itemCount(); ++i)
            out.append(form->PunLect.lista->itemText(i));
        return out;
    }
    // The group typed and left, as a clerk does.
    void grupo(const QString& codigo) const
    {
        // No call here applies the group. The field has to hold the focus first, so that moving it
        // to bImprimir at the end counts as leaving the field.
        widgets::ButtonEdit* e = form->Grupo->codigo();
        e->setFocus();
        e->setText(codigo);
        form->bImprimir->setFocus();
    }

    // Members are built in this order and destroyed in reverse: the window goes first, then the
    // reports and the server it uses, and the session guard last.
    testsupport::SesionActivaGuard session;
    // The added point's code holds the separator of the item text. Cutting "PL - 1 - [000001] -
    // Puerta lateral" at its first " - " would give "PL", a code that the query below must not
    // contain.
    testsupport::OnDemoServer o{u"row\tCONS_PUNTO_LECT\tV_COD=PL - 1\tV_DES=Puerta lateral\tV_COD_AGE=000001\tB_ACTIVO=1\tV_TIPO=O"
                                "\tB_SOLO_ADMIN=0\tB_TRACKING=1\n"_s,
                                true};
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<TfImprPuntosLect> form;
};

} // namespace

TEST(TfImprPuntosLectTest, EachUserGetsItsTrackingPointsAndAGroupNarrowsThem)
{
    {
        // The inner block destroys this window, its server and its session before the
        // administrator's fixture sets up its own.
        PuntosEnDemo p;
        ASSERT_TRUE(p.o.loggedIn);
        EXPECT_EQ(p.items(), (QStringList{u"PL - 1 - [000001] - Puerta lateral"_s, u"PL0001 - [000001] - Muelle de llegada"_s,
                                          u"PL0003 - [000001] - Cinta de clasificación"_s, u"PL0008 - [000001] - Almacén de reparto"_s}))
            << "the branch's own, not another branch's nor those for administrators alone";
        EXPECT_TRUE(p.form->PunLect.todos->isChecked());
        EXPECT_TRUE(p.form->PunLect.lista->allChecked());

        // Two of the four points belong to this group, so from here item 0 is PL0001 and no longer
        // "PL - 1".
        p.grupo(u"MUE"_s);
        EXPECT_EQ(p.form->Grupo->descripcion()->text(), u"Muelles"_s);
        EXPECT_EQ(p.form->PunLect.lista->codes(), (QStringList{u"PL0001"_s, u"PL0008"_s}));
        p.form->PunLect.lista->setItemChecked(0, false);
        EXPECT_FALSE(p.form->PunLect.todos->isChecked()) << "unticking an item unticks the box";
        p.form->PunLect.lista->setItemChecked(0, true);
        EXPECT_TRUE(p.form->PunLect.todos->isChecked()) << "ticking the last one ticks it again";
        p.grupo(QString());
        EXPECT_EQ(p.form->PunLect.lista->itemCount(), 4) << "a cleared group gives the whole list back";
        EXPECT_TRUE(p.form->PunLect.lista->allChecked());
    }
    PuntosEnDemo admin(u"3"_s);
    QStringList codigos = admin.form->PunLect.lista->codes();
    // PL0002 and PL0010 are missing from the ordinary user's four points above. The check asks for
    // these two and leaves the rest of the administrator's list open.
    EXPECT_TRUE(codigos.contains(u"PL0002"_s) && codigos.contains(u"PL0010"_s)) << codigos.join(u',').toStdString();
}

TEST(TfImprPuntosLectTest, TheTickedPointsGiveTheirFragmentAndTheSheet)
{
    PuntosEnDemo p;
    ASSERT_TRUE(p.o.loggedIn);
    TfImprPuntosLect& f = *p.form;
    // The list starts with every point ticked, so each item's state is set explicitly, leaving two
    // ticked.
    for (int i = 0; i < f.PunLect.lista->itemCount(); ++i)
        f.PunLect.lista->setItemChecked(i, f.PunLect.lista->itemCode(i) == u"PL - 1" || f.PunLect.lista->itemCode(i) == u"PL0003");
    // The text is compared exactly, spaces included: one bracketed pair of code and branch for
    // each ticked point, joined by "or".
    EXPECT_EQ(f.Consulta(), u"where  (V_COD = 'PL - 1' and V_COD_AGE = '000001') or (V_COD = 'PL0003' and V_COD_AGE = '000001') "_s);
    MessageBoxRecorder cajas;
    const std::optional<QString> texto = testsupport::textoImpreso(p.o.dir.file(u"puntos.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // The printed rows are read from their table before the skip below, so the query behind the
    // sheet is checked even where the PDF can't be turned into text.
    dataset::MemTable& filas = fcdmConsultas->tbConsImprPuntoLect;
    QStringList impresos;
    for (filas.first(); !filas.eof(); filas.next())
        impresos.append(filas.value(u"V_COD"_s).toString());
    impresos.sort();
    EXPECT_EQ(impresos, (QStringList{u"PL - 1"_s, u"PL0003"_s}));
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
    EXPECT_TRUE(texto->contains(u"Puerta lateral"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Cinta de clasificación"_s));
    EXPECT_FALSE(texto->contains(u"Muelle de llegada"_s));

    // The box is already unticked, because part of the list is. Setting it to false straight away
    // would change nothing and emit no signal, so it is ticked first.
    f.PunLect.todos->setChecked(true);
    f.PunLect.todos->setChecked(false);
    EXPECT_EQ(f.Consulta(), QString()) << "unticking the box unticks every point";
    f.bImprimir->click();
    ASSERT_EQ(cajas.texts(), QStringList{u"Seleccione al menos un punto de lectura"_s});
    EXPECT_EQ(cajas.boxes().first().title, u"Información"_s);
}

TEST(TfImprPuntosLectTest, CaptionsAndKeyHelp)
{
    PuntosEnDemo p;
    ASSERT_TRUE(p.o.loggedIn);
    TfImprPuntosLect& f = *p.form;
    EXPECT_EQ(f.windowTitle(), u"Impresión de puntos de lectura"_s);
    EXPECT_EQ(f.PunLect.todos->text(), u"Todos"_s);
    EXPECT_EQ(f.bImprimir->text(), u"Imprimir"_s);
    EXPECT_EQ(f.bCerrar->text(), u"Cerrar"_s);
    EXPECT_EQ(f.Grupo->codigo()->maxLength(), 6);
    // The help depends on the control asked about: Enter prints from bImprimir, but on bCerrar it
    // closes like Esc and the two keys share one entry.
    EXPECT_EQ(f.AyudaTeclado(f.PunLect.lista), u"[Espacio] Marcar/Desmarcar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bImprimir), u"[Intro] Imprimir, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCerrar), u"[Intro, Esc] Cerrar"_s);
}
