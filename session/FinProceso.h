#pragma once

#include <functional>

// How the session layer ends the process at once (a refused second session, a new version, a
// failed first showing): by default the process exits with the code, without unwinding; tests
// replace it.
void FinProceso(int codigo);
void setFinProceso(std::function<void(int)> fin);

// Exit codes of the ends at once.
inline constexpr int SalidaCambioVersion = 0;
inline constexpr int SalidaSinActualizador = 3;
inline constexpr int SalidaSesionDuplicada = 4;
inline constexpr int SalidaError = 5;
