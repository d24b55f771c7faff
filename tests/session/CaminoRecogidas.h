#pragma once

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <functional>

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
