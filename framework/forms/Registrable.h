#pragma once

// The one implementation of an interface that a higher folder registers at start-up (none until
// then); UI thread.
template <class Interface>
class Registrable {
public:
    static void Registra(Interface* implementation) { s_registrado = implementation; }
    static Interface* Registrado() { return s_registrado; }

private:
    static inline Interface* s_registrado = nullptr;
};
