#pragma once

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "session/AccionesMainDatos.h"
#include "session/AccionesMain.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtGui/QAction>

#include <algorithm>

namespace menutest {

// The session values the menu set-up and the actions read or write, put back when it ends; the
// working folder is a temporary one meanwhile.
struct SessionValuesGuard {
    SessionValuesGuard() { setDirectorioAplicacion(dir.path() + u'/'); }
    ~SessionValuesGuard() { TablaPerfilesVentana = tablaPerfiles; }

    SessionGuard sesion;
    testsupport::TempDir dir;
    dataset::MemTable* tablaPerfiles = TablaPerfilesVentana;
};

// A memory table filled by the test, with no server behind it.
inline void abreLocal(dataset::MemTable& table, const QString& name, const QString& fields)
{
    table.setObjectName(name);
    table.setFields(dataset::FieldDefParser::parse(fields));
    table.setFetchEnabled(false);
    table.setLogChanges(false);
    table.open();
}

// Profile rows: menu entry and right.
inline void llenaPerfiles(dataset::MemTable& table, const QList<QPair<QString, QString>>& rows)
{
    abreLocal(table, QStringLiteral("tbPerfiles"), QStringLiteral("V_NOM_MENU t50; V_TIPO t2"));
    for (const auto& [menu, right] : rows) {
        table.append();
        table.setValue(QStringLiteral("V_NOM_MENU"), core::Variant(menu));
        table.setValue(QStringLiteral("V_TIPO"), core::Variant(right));
        table.post();
    }
}

// A window standing in for another subsystem's: a modal showing closes itself as soon as the
// event loop runs, after noting the properties it was given.
class VentanaPrueba : public TfFormBase {
public:
    explicit VentanaPrueba(const QString& clase) : m_clase(clase)
    {
        setObjectName(u'f' + clase.mid(2));
        ++creadas[clase];
    }

    static inline QHash<QString, int> creadas;
    // The properties of the last showing of each class.
    static inline QHash<QString, QVariantHash> vistas;

protected:
    void showEvent(QShowEvent* event) override
    {
        TfFormBase::showEvent(event);
        QVariantHash props;
        for (const QByteArray& name : dynamicPropertyNames())
            props.insert(QString::fromUtf8(name), property(name.constData()));
        props.insert(QStringLiteral("NomMenu"), NomMenu());
        props.insert(QStringLiteral("CaptionMenu"), CaptionMenu());
        props.insert(QStringLiteral("windowTitle"), windowTitle());
        vistas.insert(m_clase, props);
        if (isModal())
            QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }

private:
    QString m_clase;
};

// What a test window keeps of a value it is given, as its showing notes it.
inline QVariant comoVariant(const QString& v)
{
    return v;
}
inline QVariant comoVariant(bool v)
{
    return v;
}
inline QVariant comoVariant(const QStringList& v)
{
    return v;
}
inline QVariant comoVariant(TModoApertura v)
{
    return nombreDe(v);
}
inline QVariant comoVariant(QObject* v)
{
    return QVariant::fromValue(v);
}
inline QVariant comoVariant(const QList<widgets::BarItem>& v)
{
    return int(v.size());
}

template <class T>
void guarda(RegistroVentana<VentanaPrueba>& registro, const Propiedad<T>& propiedad)
{
    const QByteArray nombre = propiedad.nombre.toString().toUtf8();
    registro.propiedad(propiedad, [nombre](VentanaPrueba& w, const T& v) { w.setProperty(nombre.constData(), comoVariant(v)); });
}

// A main-menu entry as the window's NomMenu<name> and CaptionMenu<name>.
inline void guarda(RegistroVentana<VentanaPrueba>& registro, const Propiedad<ElementoMenu>& propiedad)
{
    const QString nombre = propiedad.nombre.toString();
    registro.propiedad(propiedad, [nombre](VentanaPrueba& w, const ElementoMenu& v) {
        w.setProperty(("NomMenu" + nombre).toUtf8().constData(), v.nombre);
        w.setProperty(("CaptionMenu" + nombre).toUtf8().constData(), v.caption);
    });
}

// A test window standing in for a class: it takes the properties the action table lists for the
// class as texts (menu entries as entries) and every property the main window's actions set.
inline RegistroVentanas::Registro registroPrueba(const QString& clase)
{
    RegistroVentana<VentanaPrueba> registro([clase] { return new VentanaPrueba(clase); });
    QSet<QString> listadas;
    for (const ActionRow& row : FilasAccionesMain) {
        if (QString::fromUtf8(row.window) != clase)
            continue;
        for (const auto& [nombre, valor] : AccionesMain::propiedades(row))
            listadas.insert(nombre);
    }
    const QList<Propiedad<ElementoMenu>> menus{props::Plant, props::PlantAge, props::Eq, props::ConfLocal};
    for (const QString& nombre : std::as_const(listadas)) {
        const bool menu = std::any_of(menus.begin(), menus.end(), [&](const auto& p) { return p.nombre == nombre; });
        if (menu)
            guarda(registro, Propiedad<ElementoMenu>{nombre});
        else
            guarda(registro, Propiedad<QString>{nombre});
    }
    const auto sinListar = [&](const auto& propiedad) {
        if (!listadas.contains(propiedad.nombre.toString()))
            guarda(registro, propiedad);
    };
    for (const Propiedad<ElementoMenu>& p : menus)
        sinListar(p);
    sinListar(props::NomOpcion);
    sinListar(props::ModoApertura);
    sinListar(props::CierraTablasEnvio);
    sinListar(props::ImpAge);
    sinListar(props::Plantillas);
    sinListar(props::PlantCampos);
    sinListar(props::MenuPrincipal);
    sinListar(props::MenuExcepciones);
    sinListar(props::TablaSisLiq);
    sinListar(props::BuscaRegShow);
    sinListar(props::Action);
    registro.orden(props::ActualizaIconosAvisos, [](VentanaPrueba& w) { w.setProperty("ActualizaIconosAvisos", true); });
    return registro;
}

// Registers test windows for the classes while it lives.
struct VentanasRegistradas {
    explicit VentanasRegistradas(const QStringList& clases) : m_clases(clases)
    {
        VentanaPrueba::creadas.clear();
        VentanaPrueba::vistas.clear();
        for (const QString& c : clases)
            m_registros += RegistroVentanas::global().registra(c, registroPrueba(c));
    }
    ~VentanasRegistradas()
    {
        for (const QString& c : m_clases)
            delete RegistroVentanas::global().instancia(c);
        for (const QString& i : instancias)
            delete RegistroVentanas::global().instancia(i);
        m_registros.withdraw();
    }
    // Instances of other names the test opened.
    QStringList instancias;
    QStringList m_clases;
    core::Registrations m_registros;
};

} // namespace menutest
