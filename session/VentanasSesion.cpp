#include "session/VentanasSesion.h"

#include "framework/forms/EditDialog.h"
#include "framework/forms/VentanasFormularios.h"
#include "framework/forms/WindowRegistry.h"
#include "platform/widgets/BarManager.h"
#include "session/MainClientMenu.h"
#include "session/TfAccHistorico.h"
#include "session/TfConfiguracionLocal.h"
#include "session/TfManPerfilesAge.h"

#include <QtCore/QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList clases{u"TfAccHistorico"_s, u"TfConfiguracionLocal"_s, u"TfManPerfilesAge"_s};

// The bar and every entry below it, in build order.
QList<widgets::BarItem> itemsDeBarra(const widgets::BarManager& barras, const QString& barra)
{
    QList<widgets::BarItem> out;
    QSet<QString> dentro{barra};
    for (const widgets::BarItem& item : barras.items()) {
        if (item.name == barra || dentro.contains(item.parent)) {
            dentro.insert(item.name);
            out.append(item);
        }
    }
    return out;
}

} // namespace

QStringList RegistraVentanasSesion(const MainClientMenu& menu)
{
    WindowRegistry& registro = WindowRegistry::global();
    registro.registerWindow(u"TfAccHistorico"_s, [] { return TfFormBase::Nuevo<TfAccHistorico>(); });
    registro.registerWindow(u"TfConfiguracionLocal"_s, [] { return TfFormBase::Nuevo<TfConfiguracionLocal>(); });
    registro.registerWindow(u"TfManPerfilesAge"_s, [&menu] {
        auto* form = TfFormBase::Nuevo<TfManPerfilesAge>();
        form->setMenuPrincipal(itemsDeBarra(menu.bmngMain(), MainClientMenu::BarMainAge));
        form->setMenuExcepciones(menu.ExcepcionesMenu());
        return form;
    });
    return clases;
}

void DesregistraVentanasSesion()
{
    for (const QString& clase : clases)
        WindowRegistry::global().unregisterWindow(clase);
}

QStringList RegistraVentanas(const MainClientMenu& menu)
{
    return RegistraVentanasFormularios() + RegistraVentanasSesion(menu);
}

void DesregistraVentanas()
{
    DesregistraVentanasFormularios();
    DesregistraVentanasSesion();
}
