#pragma once

#include "platform/core/Translator.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;
class TfFormBase;

// A window's key help kept as a table: ordered rules, each giving the controls it selects one text,
// its catalogue entries joined by ", "; a later rule replaces the text of an earlier one.
class ReglasAyudasTeclado {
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

    // The components below form that a rule selects; a rule on a control the form lacks selects
    // none. alias: components that the form names otherwise, by the rules' name. A grid the rules
    // name "gr…" is the form's grid named "grd…" when no component carries the rule's name.
    static QList<QObject*> Componentes(const Regla& regla, const QObject& form, const QHash<QString, QObject*>& alias = {});

    // Applies every rule, in order, to the form's key-help table.
    static void Aplica(TfFormBase& form, const QList<Regla>& reglas, const QHash<QString, QObject*>& alias = {});
};
