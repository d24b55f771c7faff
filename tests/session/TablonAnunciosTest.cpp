#include "session/TablonAnuncios.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/EditorAnuncios.h"
#include "platform/widgets/CardView.h"
#include "tests/session/SessionSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Sixty-one announcements of the demo branch besides the demo's own (the first pinned for three
// days), and one of another branch.
QString tablonSeed()
{
    QString rows = u"row\tTABLON_ANUN\tV_COD_AGE=000001\tV_ASUNTO=Fijado\tI_DIAS_FIJO=3\n"_s;
    for (int i = 1; i <= 60; ++i)
        rows += u"row\tTABLON_ANUN\tV_COD_AGE=000001\tV_USU=DEMO\tV_ASUNTO=Anuncio %1\tV_ANUNCIO=Texto %1\tI_DIAS_FIJO=0\n"_s.arg(i);
    return rows + u"row\tTABLON_ANUN\tV_COD_AGE=000002\tV_ASUNTO=De otra agencia\n"_s;
}

// The announcement editor, noting what it was given.
class RecordingEditor final : public EditorAnuncios {
public:
    RecordingEditor() : registration(core::registerOne<EditorAnuncios*>(this)) {}
    void EditaNuevo(QWidget* propietario, dataset::MemTable& tbAnuncios, const QString& nomMenu, const QString&) override
    {
        owner = propietario;
        inserting = tbAnuncios.state() == dataset::MemTable::State::Insert;
        table = &tbAnuncios;
        menu = nomMenu;
        tbAnuncios.cancel();
    }
    QWidget* owner = nullptr;
    dataset::MemTable* table = nullptr;
    bool inserting = false;
    QString menu;
    core::Registration registration;
};

} // namespace

TEST(TablonAnuncios, TheBranchsAnnouncementsArriveAPageAtATime)
{
    Session s(Session::seeded(tablonSeed()));
    TfMainClient& w = s.mainWindow();
    MessageBoxRecorder boxes;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    ASSERT_TRUE(s.exits.isEmpty());
    TablonAnuncios& t = *w.pnTablon();
    dataset::MemTable& tabla = t.Tabla();
    ASSERT_TRUE(tabla.isActive()) << "opened by the set-up";
    EXPECT_EQ(tabla.param(u"V_COD_AGE"_s)->toString(), u"000001"_s);
    EXPECT_EQ(tabla.recordCount(), TfClientDataModule::TamPagina);
    EXPECT_EQ(t.grdcAnuncios->table(), &tabla);
    const widgets::CardRow& asunto = *t.grdcAnuncios->row(u"grdcAnunciosV_ASUNTO"_s);
    EXPECT_EQ(t.FijadoDurante(1), 3);
    EXPECT_FALSE(asunto.picture(1).isNull()) << "the pin before a pinned subject";
    EXPECT_TRUE(asunto.picture(0).isNull());

    // Reaching the last card brings the rest.
    t.grdcAnuncios->setCurrentIndex(t.grdcAnuncios->model()->index(TfClientDataModule::TamPagina - 3, 0));
    s.server.clearCallLog();
    QTest::keyClick(t.grdcAnuncios, Qt::Key_End);
    EXPECT_EQ(tabla.recordCount(), 62);
    EXPECT_EQ(s.calls(), QStringList{u"ConsultasService.TraeRegPaginacion"_s});

    s.server.control(u"row\tTABLON_ANUN\tV_COD_AGE=000001\tV_ASUNTO=Otro más"_s);
    s.server.clearCallLog();
    t.tbtnRefrescarAnuncios->click();
    EXPECT_GE(tabla.recordCount(), TfClientDataModule::TamPagina);
    EXPECT_TRUE(s.calls().contains(u"ConsultasService.TraeRegPaginacion"_s));

    EXPECT_FALSE(t.tbtnNuevoAnuncio->isEnabled()) << "no announcement editor is registered";
    {
        RecordingEditor editor;
        t.Abre();
        ASSERT_TRUE(t.tbtnNuevoAnuncio->isEnabled());
        t.tbtnNuevoAnuncio->click();
        EXPECT_EQ(editor.owner, &w);
        EXPECT_EQ(editor.table, &fcdmMantenimientos->tbAnuncios);
        EXPECT_TRUE(editor.inserting);
        EXPECT_EQ(editor.menu, u"bbtnAnuncios"_s);

        editor.table = nullptr;
        t.tbtnNuevoAnuncio->setEnabled(false);
        t.tbtnNuevoAnuncioClick();
        EXPECT_EQ(editor.table, nullptr) << "a disabled button's command does not run";
    }
    boxes.queue(QMessageBox::Yes);
    w.close();
}
