/*
 * Checks that the notice shown while a report is prepared exists once and blocks the other windows
 * until it is closed.
 */
#include "framework/forms/TfRepPreparando.h"

#include "framework/forms/gorbInformes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TfRepPreparando, DisablesTheOtherWindowsWhileShownAndOnlyOneExists)
{
    QWidget form;
    form.show();
    QWidget disabledBefore;
    disabledBefore.setEnabled(false);
    disabledBefore.show();

    MuestraPreparando();
    // The second call must neither add a window nor record form as already disabled, or closing
    // would leave it disabled.
    MuestraPreparando();
    QList<TfRepPreparando*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfRepPreparando*>(w))
            shown.append(p);
    ASSERT_EQ(shown.size(), 1);
    TfRepPreparando* window = shown.first();
    EXPECT_EQ(window->windowTitle(), u"Preparando informe"_s);
    EXPECT_EQ(window->lblPreparando->text(), u"Preparando informe..."_s);
    EXPECT_TRUE(window->lblPreparando->font().bold());
    EXPECT_EQ(window->size(), QSize(212, 69));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(form.isEnabled());

    CierraPreparando();
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(disabledBefore.isEnabled()) << "a window disabled before stays so";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfRepPreparando*>(w), nullptr);
    // Closing with nothing open must do nothing, so callers need not track whether the notice is
    // shown.
    CierraPreparando();
}
