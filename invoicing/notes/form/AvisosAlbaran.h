#pragma once

#include "framework/forms/AvisosRegistro.h"

#include <QtCore/QPointer>

#include <functional>

class ComandosFormulario;
class QAbstractButton;
class QAction;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}

namespace facturacion {

class AlbaranMostrado;

// The delivery note's kind of notices: FilasAvisosAlbaran over tbAlbAvisos, its windows
// TfAlbaranesAvisosRem and TfAlbaranesAvisosDes.
const EntidadAvisos& AvisosDeAlbaran();
// The party a customer's lists go to: the side the customer occupies, the recipient for transit
// "R", else the sender.
ParteAviso ParteListasAlbaran(const dataset::MemTable& albaranes);

// The note's notices (ALB_AVISOS): the shared notices of AvisosRegistro over the note's tables,
// the two windows opened by the toolbar's and the title strips' buttons, and the rule of those
// buttons.
class AvisosAlbaran {
public:
    struct Contexto {
        TfFormBase& formulario;
        AlbaranMostrado& albaran;
        // tbCliDirHab.
        dataset::MemTable& direccionesHabituales;
        // pnAlbaranFecha: the windows change the notices while it is enabled.
        QPointer<QWidget> panelCabecera;
        // bBuscarAlbaran, where the recipient's toolbar button moves the focus on a shown note.
        QPointer<QWidget> focoComandos;
        // The side's name box a title strip's button gives the focus to after its window.
        std::function<QWidget*(bool remitente)> nombre;
    };
    using Botones = BotonesAvisos;

    AvisosAlbaran(Contexto contexto, Botones botones);

    // The commands of the four buttons.
    void Registra(ComandosFormulario& comandos);
    // The buttons' rule: a note shown or entered that is not local ("000"), whose notices would be
    // dropped with no notices row to keep them.
    static bool Habilitados(const AlbaranMostrado& albaran, const QString& subalbaran);

    // The window over the notices row, modal: editable while the header panel is; on a note without
    // notices row a row is appended for it and dropped again.
    void AbreAvisosRemitente();
    void AbreAvisosDestinatario();
    // The notices rows leave the table unlogged and its key parameters become " ".
    void VaciaTablaAvisos();

    AvisosRegistro& Registro() { return m_registro; }

private:
    void abre(bool remitente, bool barra);

    Contexto m_contexto;
    Botones m_botones;
    AvisosRegistro m_registro;
};

} // namespace facturacion
