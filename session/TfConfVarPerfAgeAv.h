#pragma once

#include "session/TfConfVarBase.h"

// "Configuración avanzada de perfiles de acceso agencia": the advanced permissions of the branch
// profile being edited. Its edits stay in the table, saved with the profile: no "Aceptar", and
// "Cerrar" closes without asking.
class TfConfVarPerfAgeAv : public TfConfVarBase {
    Q_OBJECT

public:
    struct Permiso {
        QString nombre;
        QString descripcion;
        QString grupo;
        QString captionGrupo;
    };
    // The eleven Boolean permissions, each of type "B", default "False".
    static const QList<Permiso>& Permisos();
    // Keeps the eleven permissions in the table (I_ID_PERF, V_NOM, V_GRUPO, V_VALOR, V_TIPO,
    // B_REL_TABLA, I_TAMANNO): every other row is deleted, the missing ones added with "False".
    static void PreparaPermisos(dataset::MemTable& avanzados);

    // The calculated captions of a row (CV_GRUPO, CV_DES) from its name.
    static void CalculaCampos(dataset::MemTable& avanzados);

    explicit TfConfVarPerfAgeAv(dataset::MemTable& avanzados, QWidget* parent = nullptr);

protected:
    void CompruebaPermisos() override;
};
