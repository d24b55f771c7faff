#pragma once

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "pickups/form/PaginaRecogida.h"
#include "session/TfMainClient.h"
#include "tests/support/RoadTest.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Teclado.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The pickup form the road opened (the Tralvo instance with tralvo); null while none is open.
inline TfRecogidas* FormularioRecogidasAbierto(bool tralvo = false)
{
    return qobject_cast<TfRecogidas*>(
        RegistroVentanas::global().instancia(tralvo ? QStringLiteral("TfRecogidasTralvo") : QStringLiteral("TfRecogidas")));
}

// "Recogidas" (with tralvo, "Tralvo" under "Envíos") from the main menu by keys, the pickup's code
// typed into the focused code edit and loaded by Enter; null when the form never shows.
inline TfRecogidas* AbreRecogidaPorCodigo(TfMainClient& w, const QString& codigo, const testsupport::road::Watch& watch,
                                          bool tralvo = false)
{
    namespace road = testsupport::road;
    EXPECT_TRUE(road::activate(w));
    EXPECT_NE(testsupport::abreMenuPrincipal(tralvo ? QStringLiteral("Envíos") : QStringLiteral("Recogidas")), nullptr);
    EXPECT_TRUE(testsupport::eligeEnMenu({tralvo ? QStringLiteral("Tralvo") : QStringLiteral("Recogidas")}));
    if (!road::waitFor([tralvo] { return FormularioRecogidasAbierto(tralvo) && FormularioRecogidasAbierto(tralvo)->isVisible(); }))
        return nullptr;
    TfRecogidas* f = FormularioRecogidasAbierto(tralvo);
    EXPECT_TRUE(road::activate(*f));
    EXPECT_EQ(road::focusedName(), QStringLiteral("meCod"));
    road::type(codigo);
    road::key(Qt::Key_Return);
    EXPECT_TRUE(road::waitFor([f] { return f->Recogida().Cargado(); })) << watch.problems().join(u'\n').toStdString();
    return f;
}

// The pickup opened by its code, then one of its tabs by Alt and the tab's key.
inline TfRecogidas* AbreRecogidaEnPestana(TfMainClient& w, const QString& codigo, const testsupport::road::Watch& watch, Qt::Key tecla,
                                          const std::function<QWidget*(TfRecogidas&)>& pestana)
{
    TfRecogidas* f = AbreRecogidaPorCodigo(w, codigo, watch);
    if (!f)
        return nullptr;
    testsupport::road::key(tecla, Qt::AltModifier);
    EXPECT_EQ(f->Pestanas().currentWidget(), pestana(*f));
    return f;
}

// Esc closes the pickup form; tras, when given, presses what the form, if still open, needs after
// the first Esc.
inline void CierraRecogidaPorEsc(TfRecogidas& f, const std::function<void(const QPointer<TfRecogidas>&)>& tras = {})
{
    namespace road = testsupport::road;
    ASSERT_TRUE(road::activate(f));
    const bool tralvo = f.Recogida().Tralvo();
    const QPointer<TfRecogidas> vivo(&f);
    road::key(Qt::Key_Escape);
    if (tras)
        tras(vivo);
    ASSERT_TRUE(road::waitFor([tralvo] { return !FormularioRecogidasAbierto(tralvo); }));
}

// In the list shown, the arrows walk to the row of the code and Enter takes it.
inline void EligeEnLista(const dataset::MemTable& tabla, const QString& codigo)
{
    namespace road = testsupport::road;
    for (int i = 0; i < 10 && tabla.value(QStringLiteral("V_COD")).toString() != codigo; ++i)
        road::key(Qt::Key_Up);
    for (int i = 0; i < 20 && tabla.value(QStringLiteral("V_COD")).toString() != codigo; ++i)
        road::key(Qt::Key_Down);
    EXPECT_EQ(tabla.value(QStringLiteral("V_COD")).toString(), codigo);
    road::key(Qt::Key_Return);
}

// F3 on the focused customer code: its list opens on the current customer, the arrows walk to the
// given one and Enter takes it.
inline void EligeClientePorF3(const QString& codigo)
{
    namespace road = testsupport::road;
    road::onNextModal([codigo](QWidget&) {
        const dataset::MemTable& clientes = fcdmMantenimientos->tbClientes;
        for (int i = 0; i < 10 && clientes.value(QStringLiteral("V_COD")).toString() != codigo; ++i)
            road::key(Qt::Key_Up);
        for (int i = 0; i < 20 && clientes.value(QStringLiteral("V_COD")).toString() != codigo; ++i)
            road::key(Qt::Key_Down);
        road::key(Qt::Key_Return);
    });
    road::key(Qt::Key_F3);
}

// The server's calls of a method since its log was last cleared.
inline int LlamadasAlServidor(const testsupport::VeldaServer& server, const QString& metodo)
{
    const QList<testsupport::VeldaServer::CallLogEntry> log = server.callLog();
    return int(std::ranges::count_if(log, [&metodo](const auto& e) { return e.method == metodo; }));
}

// The shipments the server stored since its log was last cleared (PA_GRABA_ENVIO).
inline int GrabacionesEnvio(const testsupport::VeldaServer& server)
{
    const QList<testsupport::VeldaServer::CallLogEntry> log = server.callLog();
    return int(std::ranges::count_if(log, [](const auto& e) { return e.detail.startsWith(QStringLiteral("PA_GRABA_ENVIO;")); }));
}

// "Marcar como realizada" on the pickup's tab (Alt+R, its tool bar button), Yes to "¿Desea generar
// el envío?": the shipment form opens on the pickup's own destination and F12 saves each of the
// series' envios shipments in turn, antes(form, i) run before the i-th F12 (0 the first) once
// the shipment shows. Returns the shipments the series saved, once the shipment form is gone.
inline int GrabaSerieEnvios(testsupport::road::Watch& watch, const testsupport::VeldaServer& server, int envios,
                            const std::function<void(QWidget&, int)>& antes = {})
{
    namespace road = testsupport::road;
    road::key(Qt::Key_R, Qt::AltModifier);
    watch.expect(QStringLiteral("¿Desea generar el envío?"), QMessageBox::Yes);
    const int inicio = GrabacionesEnvio(server);
    auto grabados = std::make_shared<int>(0);
    road::onNextModal([grabados, &server, envios, antes, inicio](QWidget& formulario) {
        const dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&e] { return e.isActive() && e.state() == dataset::MemTable::State::Insert; }));
        for (int i = 0; i < envios; ++i) {
            if (antes)
                antes(formulario, i);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([&] { return GrabacionesEnvio(server) == inicio + i + 1; })) << "shipment " << i + 1;
            *grabados = i + 1;
        }
    });
    EXPECT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::MarcarRealizada))) << road::focusedName().toStdString();
    EXPECT_TRUE(road::waitFor([] {
        TfFormBase* formulario = RegistroVentanas::global().instancia(QStringLiteral("TfEnvios"));
        return !formulario || !formulario->isVisible();
    }));
    EXPECT_TRUE(watch.pending().isEmpty()) << watch.pending().join(u'\n').toStdString();
    return *grabados;
}

// What the server stored of the series of a pickup (its code of 10 digits), read from the
// database file of a server started with it.
struct SerieAlmacenada {
    int envios = 0;            // shipments that name the pickup
    int destinosConEnvio = 0;  // destinations that name their shipment
    bool recogidaConEnvio = false;
    QStringList filas;         // each shipment as "parcels/service/recipient", by parcels and name
};

inline SerieAlmacenada LeeSerieAlmacenada(const testsupport::VeldaServer& server, const QString& codigo)
{
    const auto lee = [&server](const QString& sql) { return QString::fromUtf8(testsupport::storedBlob(server.databaseFile(), sql)); };
    SerieAlmacenada serie;
    serie.envios = lee(QStringLiteral("SELECT count(*) FROM ENVIOS WHERE V_COD_REC_ASOC = '%1'").arg(codigo)).toInt();
    serie.destinosConEnvio =
        lee(QStringLiteral("SELECT count(*) FROM REC_DESTINOS WHERE V_COD_REC = '%1' AND coalesce(V_COD_ENV, '') <> ''").arg(codigo)).toInt();
    serie.recogidaConEnvio = !lee(QStringLiteral("SELECT coalesce(V_COD_ENV, '') FROM RECOGIDAS WHERE V_COD = '%1'").arg(codigo)).isEmpty();
    const QString filas = lee(QStringLiteral("SELECT group_concat(f, ';') FROM (SELECT I_BUL || '/' || V_COD_TIPO_SERV || '/' || V_NOM_DES AS f "
                                             "FROM ENVIOS WHERE V_COD_REC_ASOC = '%1' ORDER BY I_BUL, V_NOM_DES)")
                                  .arg(codigo));
    serie.filas = filas.split(u';', Qt::SkipEmptyParts);
    return serie;
}
