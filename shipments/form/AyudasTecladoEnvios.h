#pragma once

#include "platform/core/Translator.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;
class TfFormBase;

// The key help of the shipment form: ordered rules, each giving the controls it selects one text,
// its catalogue entries joined by ", "; a later rule replaces the text of an earlier one.
class AyudasTecladoEnvios {
public:
    enum class Seleccion {
        Controles,  // the named controls
        TextosDe,   // the text edits placed directly on the named panel
        MarcasDe,   // the check boxes placed directly on the named panel
        OtrosDe,    // the other controls placed directly on the named panel
        HijosDe,    // every control placed directly on the named panel
        ColumnasDe, // every column of the named grid view
    };

    struct Regla {
        int numero;
        Seleccion seleccion;
        QStringList nombres;
        QList<const core::ResString*> entradas;

        QString texto() const;
    };

    static const QList<Regla>& Reglas();

    // The components of form that a rule selects; a rule on a control the form lacks selects none.
    // alias: components that the form names otherwise, by the rules' name.
    static QList<QObject*> Componentes(const Regla& regla, const QObject& form, const QHash<QString, QObject*>& alias = {});

    // Applies every rule, in order, to the form's key-help table.
    static void Aplica(TfFormBase& form, const QHash<QString, QObject*>& alias = {});
};
