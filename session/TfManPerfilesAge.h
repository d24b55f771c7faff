#pragma once

#include "framework/forms/TfManBase.h"
#include "platform/widgets/BarManager.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

// "Mantenimiento de perfiles de acceso agencias": the branch's profiles (and the general ones),
// edited in TfEdPerfilesAge, printed as the list report "MantPerfAgeCli", and the report of
// permissions by option of all or the selected profiles ("ConsPermOpc").
class TfManPerfilesAge : public TfManBase {
    Q_OBJECT

public:
    // The tables of the session's data modules unless given (tests): the profiles of the list, the
    // profile rows and advanced permissions the editor edits, the permissions query and the
    // report's print table.
    struct Tablas {
        dataset::MemTable* perfiles = nullptr;
        dataset::MemTable* opciones = nullptr;
        dataset::MemTable* avanzados = nullptr;
        dataset::MemTable* consulta = nullptr;
        dataset::MemTable* impresion = nullptr;
    };
    explicit TfManPerfilesAge(QWidget* parent = nullptr);
    explicit TfManPerfilesAge(const Tablas& tablas, QWidget* parent = nullptr);
    ~TfManPerfilesAge() override;

    void setMenuPrincipal(const QList<widgets::BarItem>& menu) { m_menu = menu; }
    void setMenuExcepciones(const QStringList& excepciones) { m_excepciones = excepciones; }
    // How the filled print table is printed; by default the report "ConsPermOpc".
    void setImpresion(std::function<void()> imprime) { m_imprime = std::move(imprime); }

    // "Imprimir": the list report "MantPerfAgeCli" of the grid's visible rows in its order.
    void bbtnImprimirClick();
    void bbtnImprPermisosOpcClick();
    void bbtnImprPermisosOpcSelClick();
    void grdManBaseDatosFocusedRecordChanged();

protected:
    void FormCreate() override;
    void FormShow() override;
    void CompruebaPermisos() override;

private:
    void imprimePermisos(const QList<int>& perfiles);

    Tablas m_tablas;
    QList<widgets::BarItem> m_menu;
    QStringList m_excepciones;
    std::function<void()> m_imprime;
};
