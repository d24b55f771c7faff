#pragma once

#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/WindowRegistry.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/data/SessionGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPair>
#include <QtCore/QVariant>

namespace menutest {

// The session and what the menu set-up and the actions write, put back when it ends; the working
// folder is a temporary one meanwhile.
struct SessionValuesGuard {
    SessionValuesGuard() { setDirectorioAplicacion(dir.path() + u'/'); }
    ~SessionValuesGuard()
    {
        TablaPerfilesVentana = tablaPerfiles;
        setDirectorioAplicacion(directorio);
    }

    SessionGuard sesion;
    testsupport::TempDir dir;
    dataset::MemTable* tablaPerfiles = TablaPerfilesVentana;
    QString directorio = DirectorioAplicacion();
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

// Registers test windows for the classes while it lives.
struct VentanasRegistradas {
    explicit VentanasRegistradas(const QStringList& clases) : m_clases(clases)
    {
        VentanaPrueba::creadas.clear();
        VentanaPrueba::vistas.clear();
        for (const QString& c : clases)
            WindowRegistry::global().registerWindow(c, [c] { return new VentanaPrueba(c); });
    }
    ~VentanasRegistradas()
    {
        for (const QString& c : m_clases) {
            delete WindowRegistry::global().instance(c);
            WindowRegistry::global().unregisterWindow(c);
        }
        for (const QString& i : instancias)
            delete WindowRegistry::global().instance(i);
    }
    // Instances of other names the test opened.
    QStringList instancias;
    QStringList m_clases;
};

} // namespace menutest
