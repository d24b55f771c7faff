#pragma once

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Runs step on the modal window of the class once it is shown; the window is rejected afterwards
// when the step left it open.
template <class Form>
void alMostrarse(std::function<void(Form&)> paso)
{
    QTimer::singleShot(0, [paso = std::move(paso)] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        const auto cierra = qScopeGuard([form] {
            if (form->isVisible())
                form->reject();
        });
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        paso(*form);
    });
}

} // namespace testsupport

using testsupport::alMostrarse;
