#include "framework/forms/SigueTabla.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QObject>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// What the rule saw each time it ran: the table's state and the current row's code.
struct Vistas {
    MemTable tabla;
    QObject contexto;
    QStringList vistas;

    Vistas()
    {
        tabla.setFields(dataset::FieldDefParser::parse(u"V_COD t10"_s));
        tabla.open();
        for (const QString& c : {u"A"_s, u"B"_s}) {
            tabla.append();
            tabla.setValue(0, c);
            tabla.post();
        }
        tabla.first();
        SigueTabla(&contexto, tabla, [this] { vistas.append(vista()); });
    }
    QString vista() const
    {
        switch (tabla.state()) {
        case MemTable::State::Inactive: return u"cerrada"_s;
        case MemTable::State::Browse: return u"viendo "_s + tabla.value(0).toString();
        case MemTable::State::Edit: return u"editando "_s + tabla.value(0).toString();
        case MemTable::State::Insert: return u"insertando"_s;
        }
        return {};
    }
};

struct Caso {
    const char* nombre;
    std::function<void(MemTable&)> paso;
    // With the controls frozen around the step.
    bool congelada;
    // The rule's last view, or none when it must not run at all.
    QString ultima;
    // In view: a view on the way that the rule must have seen.
    QString intermedia = {};
};

} // namespace

// The rule runs on every state change of a table in view; under frozen controls it runs at the
// thaw, when the table's state, row or values moved, and sees what the thaw leaves.
TEST(SigueTabla, TheRuleSeesEveryChangeAndUnderFrozenControlsRunsAtTheThawOnly)
{
    const auto edita = [](MemTable& t) {
        t.edit();
        t.setValue(0, u"Z"_s);
        t.post();
    };
    const auto recarga = [](MemTable& t) {
        t.close();
        t.open();
        t.append();
        t.setValue(0, u"N"_s);
        t.post();
    };
    const QList<Caso> casos{
        {"an edit in view", edita, false, u"viendo Z"_s, u"editando A"_s},
        {"an edit written back frozen", edita, true, u"viendo Z"_s},
        {"a reload in view", recarga, false, u"viendo N"_s, u"cerrada"_s},
        {"a reload frozen", recarga, true, u"viendo N"_s},
        {"an edit left open frozen", [](MemTable& t) { t.edit(); }, true, u"editando A"_s},
        {"a move frozen", [](MemTable& t) { t.next(); }, true, u"viendo B"_s},
        {"an edit that changes nothing, frozen", [](MemTable& t) { t.edit(); t.post(); }, true, QString()},
        {"a close frozen", [](MemTable& t) { t.close(); }, true, u"cerrada"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vistas v;
        v.vistas.clear();
        if (c.congelada) {
            const dataset::FrozenControls quietos(v.tabla);
            c.paso(v.tabla);
            EXPECT_TRUE(v.vistas.isEmpty()) << v.vistas.join(u", "_s).toStdString();
        } else {
            c.paso(v.tabla);
        }
        if (c.ultima.isEmpty()) {
            EXPECT_TRUE(v.vistas.isEmpty()) << v.vistas.join(u", "_s).toStdString();
        } else {
            ASSERT_FALSE(v.vistas.isEmpty());
            EXPECT_EQ(v.vistas.last(), c.ultima);
        }
        if (!c.intermedia.isEmpty()) {
            EXPECT_TRUE(v.vistas.contains(c.intermedia)) << v.vistas.join(u", "_s).toStdString();
        }
    }
}
