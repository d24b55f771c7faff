#pragma once

#include "session/TablasSesion.h"

// The session tables as the post-login set-up needs them at the least: the cached lookups of the
// query and maintenance data modules, their parameters taken from the session values by name, and
// their refresh by row version after login (the lists are the data layer's TablasLocalesConsultas
// and TablasLocalesMantenimientos). The lookup wiring is left to the data modules.
class TablasSesionBasicas : public TablasSesion {
public:
    void PreparaTablasLocales() override;
    void AsignaBusquedasTablas() override;
    bool ActualizaTablasLocales() override;
    // The maintenance tables of the new branch, fetched whole in one request.
    void CambiaAgencia() override;
};
