#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

// Access profiles: the login's rights on the main window's bars, and the two profile dialogs.
// Rights by menu entry (V_NOM_MENU): "LE" read and write, "SL" read only, "SA" no access
// (disabled), "NV" not visible; an entry without a row is disabled.

enum class TTipoPerf { tpAdm, tpAge, tpCR, tpFactu };

// The consultation table of profiles of the login's level (CONS_PERF_ADM, CONS_PERF_AGE or
// CONS_PERF_CR), set by the post-login set-up.
inline dataset::MemTable* TablaPerfilesVentana = nullptr;

// The profile dialogs of the session layer ("Asignación de perfiles por usuario" and "Configurar
// perfiles"), registered as the one AbridorDialogosPerfiles* (core::Registry). They get their
// memory tables filled; their read-only columns are listed.
class AbridorDialogosPerfiles {
public:
    // tbAsigPerf: V_COD, V_NOM, V_COD_AGE, I_ID_PERF, V_CREADO_POR. True when closed with OK.
    virtual bool MuestraAsigPerfUsuario(const QString& nomMenu, const QString& captionMenu, dataset::MemTable& perfiles,
                                        dataset::MemTable& tbAsigPerf, const QStringList& soloLectura) = 0;
    struct ConfPerfVentana {
        TTipoPerf TipoPerf = TTipoPerf::tpAge;
        QString NomMenu;
        QString CaptionMenu;
        QString NomMenuAcceso;
        QString CaptionMenuAcceso;
    };
    // tbConfPerf: I_ID, V_DES, V_TIPO, B_NUEVO.
    virtual void MuestraConfPerfVentana(const ConfPerfVentana& datos, dataset::MemTable& tbConfPerf,
                                        const QStringList& soloLectura) = 0;

protected:
    ~AbridorDialogosPerfiles() = default;
};

// A switch of the advanced profile (a table of V_NOM, V_VALOR: tbPerfilesAv) when the table holds
// it: "true", "1" or "S" are set.
std::optional<bool> OpcionPerfilAv(const dataset::MemTable* tabla, const QString& nombre);

// Every command entry of the bars by its row in the profile table; sub-menus and bars left with
// no visible entry are hidden.
void AplicaPerfilBarra(widgets::BarManager& barra, const dataset::MemTable& perfiles);

// Opens the tables when closed, lists every user with the profile assigned to them and shows the
// assignment dialog; true when it closed with OK (false too without a registered dialog).
bool AbreAsigPerfUsuario(dataset::MemTable& usuarios, dataset::MemTable& perfiles, const QString& nomMenu,
                         const QString& captionMenu);
// Fetches the rights of every profile on one window (TablaPerfilesVentana) and shows the dialog
// that sets them.
void AbreConfPerfVentana(const QString& nomMenuAcceso, const QString& captionMenuAcceso);
