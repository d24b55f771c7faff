#pragma once

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/PaginaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/RoadTest.h"
#include "tests/support/VeldaServer.h"

#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// The shipments the stand-in saved since its log was last cleared.
inline int EnviosGrabados(const testsupport::VeldaServer& server)
{
    const QList<testsupport::VeldaServer::CallLogEntry> log = server.callLog();
    return int(std::ranges::count_if(log, [](const auto& e) { return e.detail.startsWith(QLatin1String("PA_GRABA_ENVIO;")); }));
}

// The series of shipments of the loaded pickup by keys: "Marcar como realizada" on its tab, Yes to
// "¿Desea generar el envío?", then F12 on each of the envios shipments the shipment form shows in
// turn. enCada runs on the form as each shipment shows, before its F12 (0: the pickup's own).
// Returns once the shipment form is gone.
inline void RecorreSerieEnvios(const testsupport::VeldaServer& server, testsupport::road::Watch& watch, int envios,
                               std::function<void(QWidget& formulario, int envio)> enCada)
{
    namespace road = testsupport::road;
    road::key(Qt::Key_R, Qt::AltModifier);
    watch.expect(QStringLiteral("¿Desea generar el envío?"), QMessageBox::Yes);
    road::onNextModal([&server, envios, enCada = std::move(enCada)](QWidget& formulario) {
        const dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&e] { return e.isActive() && e.state() == dataset::MemTable::State::Insert; }));
        const int antes = EnviosGrabados(server);
        for (int i = 0; i < envios; ++i) {
            // The layout settles once the loop runs.
            QTest::qWait(50);
            enCada(formulario, i);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([&] { return EnviosGrabados(server) == antes + i + 1; })) << "shipment " << i + 1;
        }
    });
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::MarcarRealizada))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([] {
        TfFormBase* f = RegistroVentanas::global().instancia(QStringLiteral("TfEnvios"));
        return !f || !f->isVisible();
    }));
}
