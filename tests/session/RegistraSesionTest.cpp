#include "session/RegistraSesion.h"

#include "data/IndicadorProgreso.h"
#include "data/AbridorDialogosSesion.h"
#include "data/ConmutadorVentanas.h"
#include "framework/forms/AperturaAccion.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appPerfiles.h"
#include "session/AccionesMainDatos.h"
#include "session/AccionesMain.h"
#include "session/MainClientMenu.h"
#include "tests/session/MenuSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the check of the action table went through.
struct Revision {
    QStringList faltas;
    int ventanas = 0; // actions whose window class is registered
    int propiedades = 0;
    int aperturas = 0;
};

// The action table against what the folders registered: every action marked as having an opening
// of its own has one, no opening is registered for an action the table does not have or does not
// mark, and for every registered window class the properties the table lists (with their values)
// and those its opening sets are properties of the window's registration.
Revision revisaTabla(const MainClientMenu& menu)
{
    Revision r;
    const RegistroVentanas& ventanas = RegistroVentanas::global();
    const core::Registry<AperturaAccion>& aperturas = core::Registry<AperturaAccion>::global();
    const ContextoTexto contexto{[&menu](const QString& item) { return menu.caption(item); }};
    QStringList acciones;
    for (const ActionRow& row : FilasAccionesMain) {
        const QString accion = QString::fromUtf8(row.name);
        acciones.append(accion);
        const std::optional<AperturaAccion> apertura = aperturas.find(accion);
        const bool especial = row.marks & ActionRow::Especial;
        if (especial && !apertura)
            r.faltas.append(accion + u": no opening is registered"_s);
        if (!especial && apertura)
            r.faltas.append(accion + u": an opening is registered for an action the table does not mark"_s);
        r.aperturas += apertura ? 1 : 0;

        const QString clase = QString::fromUtf8(row.window);
        const std::optional<RegistroVentanas::Registro> registro = clase.isEmpty() ? std::nullopt : ventanas.registro(clase);
        if (!registro)
            continue;
        ++r.ventanas;
        for (const auto& [nombre, valor] : AccionesMain::propiedades(row)) {
            ++r.propiedades;
            const auto p = registro->propiedades.constFind(nombre);
            if (p == registro->propiedades.cend()) {
                r.faltas.append(u"%1: %2 has no property %3"_s.arg(accion, clase, nombre));
            } else if (!p->lee || !p->lee(valor, contexto)) {
                r.faltas.append(u"%1: %2 of %3 takes no value \"%4\""_s.arg(accion, nombre, clase, valor));
            } else if (p->tipo == typeid(ElementoMenu) && menu.caption(valor).isEmpty()) {
                r.faltas.append(u"%1: %2 names no entry of the main menu, \"%3\""_s.arg(accion, nombre, valor));
            }
        }
        for (const QString& nombre : apertura ? apertura->propiedades : QStringList()) {
            if (!registro->propiedades.contains(nombre))
                r.faltas.append(u"%1: its opening sets %2, which %3 does not have"_s.arg(accion, nombre, clase));
        }
    }
    for (const QString& nombre : aperturas.names()) {
        if (!acciones.contains(nombre))
            r.faltas.append(nombre + u": an opening is registered for no action of the table"_s);
    }
    return r;
}

} // namespace

TEST(RegistraSesion, EveryActionOfTheTableNamesOpeningsAndPropertiesThatTheRegisteredWindowsHave)
{
    menutest::SessionValuesGuard guard;
    const core::Registrations registros = RegistraCliente();
    TfFormBase principal;
    principal.Crea();
    auto* menu = new MainClientMenu(&principal);
    const AccionesMain acciones(principal, *menu);

    const Revision r = revisaTabla(*menu);
    EXPECT_TRUE(r.faltas.isEmpty()) << r.faltas.join(u'\n').toStdString();
    // Every action marked in the table has its opening, and the windows of the folders built so far
    // are checked: the reports' variants by mode, the historical database, the local settings, the
    // branch profiles, the default templates.
    EXPECT_EQ(r.aperturas, 26);
    EXPECT_GE(r.ventanas, 7);
    EXPECT_GE(r.propiedades, 2);
}

TEST(RegistraSesion, TheRegistrationsEndWithTheirHolder)
{
    const QStringList clases{u"TfRepDefecto"_s, u"TfRepUsuAge"_s, u"TfAccHistorico"_s, u"TfConfiguracionLocal"_s, u"TfManPerfilesAge"_s};
    // The windows, and the handlers of the session dialogs, the profile dialogs, the progress
    // window and the window switcher.
    const auto registrados = [&clases] {
        QList<bool> out;
        for (const QString& clase : clases)
            out.append(RegistroVentanas::global().estaRegistrada(clase));
        out << (core::registered<AbridorDialogosSesion*>() != nullptr) << (core::registered<AbridorDialogosPerfiles*>() != nullptr)
            << (core::registered<IndicadorProgreso*>() != nullptr) << (core::registered<ConmutadorVentanas*>() != nullptr);
        return out;
    };
    {
        const core::Registrations registros = RegistraCliente();
        EXPECT_EQ(registrados(), QList<bool>(9, true));
    }
    EXPECT_EQ(registrados(), QList<bool>(9, false));
}
