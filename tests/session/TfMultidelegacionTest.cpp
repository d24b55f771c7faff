// The change of branch window on the query module's agencies lookup, fetched from the stand-in
// server: which branches it offers by user type, what choosing one sets, and the lookup's filter
// and order put back.

#include "session/TfMultidelegacion.h"

#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/session/ServerSession.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// Seed text for the server: five active branches and the list of those the user may change to. The
// own branch, 000001, is not in that list, so the window has to add it by itself.
QString agencias()
{
    QString text;
    // Each row is there for a case: 000003 is permitted but of another centre, 000004 is of the
    // own centre but not permitted, and the quote in 0'0007 breaks any filter that puts the code
    // in a text without escaping it.
    const QList<std::pair<QString, QString>> rows{{u"000001"_s, u"000010"_s}, {u"000002"_s, u"000010"_s}, {u"000003"_s, u"000020"_s},
                                                  {u"000004"_s, u"000010"_s}, {u"0'0007"_s, u"000010"_s}};
    // The two-argument arg replaces all the markers in one pass, so %1 fills both the code and the
    // name.
    for (const auto& [cod, cr] : rows)
        text += u"row\tCONS_AGENCIAS\tV_COD=%1\tV_NOM=Agencia %1\tV_COD_CR=%2\tB_ACTIVA=1\tB_CANALIZA=0\tB_PLATAFORMA=0\n"_s.arg(cod, cr);
    for (const QString& cod : {u"000002"_s, u"000003"_s, u"0'0007"_s})
        text += u"row\tCONS_USU_CAMBIO_MULTIDELEGACION\tV_COD_AGE=%1\n"_s.arg(cod);
    return text;
}

// Session and server with the agencies loaded. The seed goes to the base class, so the server has
// its rows before the constructor body opens the lookup.
struct Multidelegacion : ServerModules {
    Multidelegacion() : ServerModules(agencias())
    {
        // Active and login values start equal. Only the active ones may move when a branch is
        // chosen, which lets the tests tell a change from the starting state.
        SesionActiva.CodAgencia = SesionActiva.CodAgenciaLogin = u"000001"_s;
        SesionActiva.CodCentroRegional = SesionActiva.CodCentroRegionalLogin = u"000010"_s;
        tabla.open();
        // The filter has a text but is not switched on, and the lookup is ordered by name. These
        // are settings the window replaces while open, so the tests can check what it leaves
        // behind.
        tabla.setFilter(u"B_ACTIVA = True"_s);
        tabla.setIndexFieldNames(u"V_NOM"_s);
    }

    // The branches the window offers, then what the action does; whether CodAgencia changed.
    bool abre(QStringList& ofrecidas, const std::function<void(TfMultidelegacion&)>& action)
    {
        // Registered before the window opens, because AbreMultidelegacion returns only after it
        // has closed. The codes are read before the action runs, since the action may close the
        // window. They are appended, so a caller that opens it twice has to clear the list.
        whenShown<TfMultidelegacion>([&ofrecidas, action](TfMultidelegacion& form) {
            const widgets::GridTableView& view = *form.tvAgencias;
            for (int i = 0; i < view.rowCount(); ++i)
                ofrecidas.append(view.cellText(i, view.columnByField(u"V_COD"_s)));
            action(form);
        });
        return AbreMultidelegacion(tabla, consultas.tbConsUsuCambioMultidelegacion);
    }
    // Makes an action that focuses the row with this code and connects. If the code is not
    // offered, the focus stays where it was and the button is pressed all the same.
    static std::function<void(TfMultidelegacion&)> elige(const QString& cod)
    {
        return [cod](TfMultidelegacion& form) {
            const widgets::GridTableView& view = *form.tvAgencias;
            for (int i = 0; i < view.rowCount(); ++i)
                if (view.cellText(i, view.columnByField(u"V_COD"_s)) == cod)
                    form.tvAgencias->setFocusedRow(i);
            form.bConectar->click();
        };
    }

    // A reference into the base class's module, valid because bases are built before members.
    dataset::MemTable& tabla = consultas.tbConsAgencias;
};

} // namespace

// A branch user, type 1, is offered permitted branches of any centre, so 000003 is in and 000004
// is out. The quote sorts before the digit 0, which puts 0'0007 first.
TEST(TfMultidelegacion, ABranchUserSeesTheOwnAndThePermittedBranchesInCodeOrder)
{
    Multidelegacion m;
    SesionActiva.TipoUsuarioLogin = SesionActiva.TipoUsuario = u"1"_s;
    QStringList ofrecidas;
    EXPECT_TRUE(m.abre(ofrecidas, Multidelegacion::elige(u"000003"_s)));
    EXPECT_EQ(ofrecidas, (QStringList{u"0'0007"_s, u"000001"_s, u"000002"_s, u"000003"_s}));
    EXPECT_EQ(SesionActiva.CodAgencia, u"000003"_s);
    // The centre has to follow the chosen branch: 000003 belongs to 000020, not to the login's
    // 000010.
    EXPECT_EQ(SesionActiva.CodCentroRegional, u"000020"_s);
    EXPECT_EQ(SesionActiva.TipoUsuario, u"1"_s);
    EXPECT_EQ(SesionActiva.CodAgenciaLogin, u"000001"_s) << "the login's own values never change here";
    // The filter comes back as it was found, text present and switched off.
    EXPECT_EQ(m.tabla.filter(), u"B_ACTIVA = True"_s);
    EXPECT_FALSE(m.tabla.isFiltered());
    EXPECT_TRUE(m.tabla.indexFieldNames().isEmpty()) << "the order is removed on closing";
}

// A regional administrator, type 2, is also held to the own centre. The type drops to 1 in another
// branch and returns to 2 on going back to the own one.
TEST(TfMultidelegacion, ARegionalAdministratorStaysInTheOwnCentreAndGetsTheOwnTypeBack)
{
    Multidelegacion m;
    SesionActiva.TipoUsuarioLogin = SesionActiva.TipoUsuario = u"2"_s;
    // Switched on this time, so that together with the test above both states are seen to be
    // restored.
    m.tabla.setFiltered(true);
    QStringList ofrecidas;
    EXPECT_TRUE(m.abre(ofrecidas, Multidelegacion::elige(u"000002"_s)));
    EXPECT_EQ(ofrecidas, (QStringList{u"0'0007"_s, u"000001"_s, u"000002"_s})) << "000003 is of another centre, 000004 not permitted";
    EXPECT_EQ(SesionActiva.TipoUsuario, u"1"_s) << "another branch: a branch user, even for an administrator";
    EXPECT_TRUE(m.tabla.isFiltered());
    EXPECT_EQ(m.tabla.filter(), u"B_ACTIVA = True"_s);

    ofrecidas.clear();
    // No row is focused: this button takes the branch, centre and type from the login values.
    EXPECT_TRUE(m.abre(ofrecidas, [](TfMultidelegacion& form) { form.bDelegacionPropia->click(); }));
    EXPECT_EQ(SesionActiva.CodAgencia, u"000001"_s);
    EXPECT_EQ(SesionActiva.CodCentroRegional, u"000010"_s);
    EXPECT_EQ(SesionActiva.TipoUsuario, u"2"_s);
}

// With no row to take, neither button may close the window or change the session, and closing it
// reports no change.
TEST(TfMultidelegacion, NothingChangesOnAnEmptyGridOrOnClosing)
{
    Multidelegacion m;
    SesionActiva.TipoUsuarioLogin = SesionActiva.TipoUsuario = u"1"_s;
    QStringList ofrecidas;
    bool stayed = false;
    EXPECT_FALSE(m.abre(ofrecidas, [&stayed](TfMultidelegacion& form) {
        widgets::GridTableView& view = *form.tvAgencias;
        // No branch has this code, so the grid's own filter empties the view while the lookup
        // still has its rows.
        view.setColumnFilter(view.columnByField(u"V_COD"_s), dataset::GridFilterCondition::Operator::Equal, u"999999"_s);
        ASSERT_EQ(view.rowCount(), 0);
        form.bConectar->click();
        form.bDelegacionPropia->click();
        // Noted before the close button is pressed; afterwards the window is hidden in either
        // case.
        stayed = form.isVisible();
        form.bCerrar->click();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(SesionActiva.CodAgencia, u"000001"_s);
    EXPECT_EQ(SesionActiva.TipoUsuario, u"1"_s);
}

// Checks the look of the grid only, so the window is closed without choosing and the result of
// abre is not used.
TEST(TfMultidelegacion, TheColumnsHaveCaptionsAndTheFlagsAreCheckBoxes)
{
    Multidelegacion m;
    SesionActiva.TipoUsuarioLogin = SesionActiva.TipoUsuario = u"1"_s;
    QStringList captions;
    QList<widgets::GridColumn::Kind> flags;
    QStringList ofrecidas;
    m.abre(ofrecidas, [&](TfMultidelegacion& form) {
        for (const widgets::GridColumn* c : form.tvAgencias->columns())
            captions.append(c->caption());
        for (const char* campo : {"B_ACTIVA", "B_CANALIZA"})
            flags.append(form.tvAgencias->columnByField(QLatin1StringView(campo))->kind());
        form.bCerrar->click();
    });
    ASSERT_EQ(captions.size(), 14);
    EXPECT_EQ(captions.mid(0, 5), (QStringList{u"Código"_s, u"Nombre"_s, u"Centro regional"_s, u"Activa"_s, u"Canaliza"_s}));
    // Field names such as V_COD_CR contain underscores, so one in a caption means that a column
    // was left with its field name.
    for (const QString& c : captions)
        EXPECT_FALSE(c.contains(u'_')) << c.toStdString();
    EXPECT_EQ(flags, (QList<widgets::GridColumn::Kind>{widgets::GridColumn::Kind::CheckBox, widgets::GridColumn::Kind::CheckBox}));
}
