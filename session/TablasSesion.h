#pragma once

// The session tables of the post-login set-up: the lists of cached tables and their parameters,
// the lookup wiring across data modules, the refresh after login and the reload after a change
// of branch. The session layer
// registers its implementation with TfMainClient::setTablasSesion.
class TablasSesion {
public:
    virtual void PreparaTablasLocales() = 0;
    virtual void AsignaBusquedasTablas() = 0;
    // False when the refresh failed and the session cannot go on.
    virtual bool ActualizaTablasLocales() = 0;
    // The session's tables after its branch changed to CodAgencia.
    virtual void CambiaAgencia() = 0;

protected:
    ~TablasSesion() = default;
};
