#pragma once

class QObject;

namespace widgets {

// Puts the texts of windows through the message catalogue: captions, titles, hints, items of
// combos and tabs, actions and menus, grid column and level captions. The first pass over an object
// remembers its Spanish texts, so that a later pass translates from them again into the language
// then in force (a window re-translated after a change of language).
class WidgetTranslator {
public:
    // The object and everything it owns.
    static void translate(QObject* root);
    // The object alone.
    static void translateObject(QObject* object);
};

} // namespace widgets
