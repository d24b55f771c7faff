// A pickup's charges, tracking entries, messages and sheet as branch staff of each user type follow
// them by keyboard alone: the real program against velda-server --demo --demo-lookups, offscreen,
// every step a key to the focused widget. Demo pickup 0000000802 opens from the main menu by its
// code; "&Cargos" shows only to the advanced administrator (type 3), with its charge form buttons
// on (the charge form is registered) and each delete asking once (answered No, so nothing
// is sent); on "&Seguimiento" "Nuevo" takes an entry typed into its remarks and F12 saves it, or
// Esc drops it; "&Mensajes" shows its messages' codes as their texts; "Imprimir hoja de recogida"
// previews the sheet, read back from its PDF by pdftotext. Any message box the road does not expect
// and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaCargos.h"
#include "pickups/form/PaginaMensajes.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/PaginaSeguimiento.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class CargosDesvio { Ninguno, EscAMitad, ObservacionesLargas };

struct CasoCargos {
    const char* name;
    const char* usuario;
    bool cargos; // the charges tab shows (type 3, advanced administrator)
    CargosDesvio desvio;
};

const QList<CasoCargos> casosCargos{
    {"Agencia", "DEMO", false, CargosDesvio::Ninguno},
    {"CentroRegional", "CR01", false, CargosDesvio::Ninguno},
    {"Administrador", "ADM01", true, CargosDesvio::Ninguno},
    {"EscAMitadDelSeguimiento", "DEMO", false, CargosDesvio::EscAMitad},
    {"DosMilCaracteresEnObservaciones", "ADM01", true, CargosDesvio::ObservacionesLargas},
};

void PrintTo(const CasoCargos& caso, std::ostream* os)
{
    *os << caso.name;
}

QString cargosNombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

class PickupFollowCargos : public CaminoSesion<CasoCargos> {
protected:
    void cierraCargos(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        const QPointer<TfRecogidas> vivo(&f);
        for (int i = 0; i < 3 && vivo; ++i)
            road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    }
};

} // namespace

TEST_P(PickupFollowCargos, StaffFollowAPickupsChargesTrackingMessagesAndSheetByKeys)
{
    const CasoCargos& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(principal, nullptr);
    TfRecogidas* abierto = AbreRecogidaPorCodigo(*principal, u"802"_s, m_watch);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    const QString codigo = u"0000000802"_s;
    ASSERT_EQ(f.Recogida().Clave(), codigo);

    // "&Cargos": only the advanced administrator reaches it.
    EXPECT_EQ(f.Pestanas().isTabVisible(f.Pestanas().indexOf(&f.Cargos())), caso.cargos);
    road::key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(f.Pestanas().currentWidget() == &f.Cargos(), caso.cargos) << f.Pestanas().currentWidget()->objectName().toStdString();
    if (caso.cargos) {
        const dataset::MemTable& cargos = fcdmMantenimientos->tbCargosRec;
        ASSERT_TRUE(road::waitFor([&cargos] { return cargos.isActive() && cargos.recordCount() == 2; }));
        recogidas::PaginaCargos& pagina = f.Cargos();
        EXPECT_TRUE(pagina.Boton(cargosNombre(recogidas::PaginaCargos::Nuevo))->isEnabled()) << "the charge form is registered";
        EXPECT_TRUE(pagina.Boton(cargosNombre(recogidas::PaginaCargos::Editar))->isEnabled());
        for (const auto& [boton, pregunta] : {std::pair{recogidas::PaginaCargos::Borrar, u"¿Desea eliminar el cargo?"_s},
                                              std::pair{recogidas::PaginaCargos::BorrarTodos, u"¿Desea eliminar todos los registros?"_s}}) {
            SCOPED_TRACE(cargosNombre(boton).toStdString());
            ASSERT_TRUE(pagina.Boton(cargosNombre(boton))->isEnabled());
            m_watch.expect(pregunta, QMessageBox::No);
            ASSERT_TRUE(road::pressToolButton(cargosNombre(boton))) << road::focusedName().toStdString();
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "asked once";
            EXPECT_EQ(cargos.recordCount(), 2) << "No deletes nothing";
            ASSERT_TRUE(road::activate(f));
        }
    }

    // "&Seguimiento": a new entry typed and saved by F12, or dropped by Esc.
    road::key(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(f.Pestanas().currentWidget(), &f.Seguimiento());
    const dataset::MemTable& seguimiento = fcdmMantenimientos->tbRecSeguimiento;
    ASSERT_TRUE(road::waitFor([&seguimiento] { return seguimiento.isActive() && seguimiento.recordCount() >= 2; }));
    const int entradas = seguimiento.recordCount();
    ASSERT_TRUE(road::pressToolButton(cargosNombre(recogidas::PaginaSeguimiento::Nuevo))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&f] { return f.Seguimiento().EditandoSeguimiento(); }));
    EXPECT_EQ(road::focusedName(), cargosNombre(recogidas::PaginaSeguimiento::Observaciones));
    EXPECT_FALSE(f.Cabecera().isEnabled()) << "the header waits while an entry is entered";
    const QString texto = caso.desvio == CargosDesvio::ObservacionesLargas ? QString(2000, u'x')
                                                                            : u"Llamar al timbre %1"_s.arg(QString::fromLatin1(caso.usuario));
    road::type(texto);
    if (caso.desvio == CargosDesvio::EscAMitad) {
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&f] { return !f.Seguimiento().EditandoSeguimiento(); }));
        EXPECT_EQ(seguimiento.recordCount(), entradas);
        EXPECT_FALSE(seguimiento.hasChanges());
    } else {
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&f] { return !f.Seguimiento().EditandoSeguimiento(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(seguimiento.recordCount(), entradas + 1);
        EXPECT_GT(seguimiento.value(u"I_ID"_s).toInt(), 0) << "numbered by the server";
        EXPECT_EQ(seguimiento.value(u"T_OBS"_s).toString(), texto);
    }
    EXPECT_TRUE(f.Cabecera().isEnabled());

    // "&Mensajes": every code of the demo's messages as its text.
    road::key(Qt::Key_M, Qt::AltModifier);
    ASSERT_EQ(f.Pestanas().currentWidget(), &f.Mensajes());
    const dataset::MemTable& mensajes = fcdmMantenimientos->tbMensajesRecogida;
    ASSERT_TRUE(road::waitFor([&mensajes] { return mensajes.isActive() && mensajes.recordCount() == 7; }));
    auto* vista = f.Mensajes().findChild<widgets::GridTableView*>();
    ASSERT_NE(vista, nullptr);
    QSet<QString> vistos;
    for (int fila = 0; fila < mensajes.recordCount(); ++fila)
        for (const QString& campo : {u"V_TIPO"_s, u"V_VIA"_s, u"V_RECEP"_s})
            vistos.insert(vista->cellText(fila, vista->columnByField(campo)));
    QSet<QString> textos;
    for (const recogidas::PaginaMensajes::TextoCodigo& t : recogidas::PaginaMensajes::TextosCodigos())
        textos.insert(t.texto);
    EXPECT_EQ(vistos, textos);

    // The pickup sheet, from the pickup's own toolbar.
    road::key(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(f.Pestanas().currentWidget(), &f.PestanaRecogida());
    const std::optional<QString> hoja = testsupport::textoImpreso(m_dir.file(u"recogida.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(cargosNombre(recogidas::PaginaRecogida::Imprimir))) << road::focusedName().toStdString();
    });
    if (hoja) {
        EXPECT_TRUE(hoja->contains(u"Recogida: "_s + codigo)) << hoja->toStdString();
        EXPECT_TRUE(hoja->contains(u"Papelería Valdemora S.L."_s)) << hoja->toStdString();
    }
    EXPECT_FALSE(fcdmConsultas->tbImpresionRecogidas.isActive()) << "the print table is closed again";
    cierraCargos(f);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!hoja)
        GTEST_SKIP() << "pdftotext is not installed";
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowCargos, ::testing::ValuesIn(casosCargos),
                         [](const ::testing::TestParamInfo<CasoCargos>& info) { return std::string(info.param.name); });
