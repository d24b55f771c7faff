#pragma once

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"
#include "platform/widgets/DataSource.h"
#include "tests/support/ContextoPaginaSinHost.h"

#include <QtGui/QAction>

using facturacion::AlbaranMostrado;
using facturacion::PaginaAlbaran;
using facturacion::PaginaDatosAdicionales;
using facturacion::PaginaDatosAlbaran;

// The note's model over the invoicing module's own tables on the local data modules.
template <>
struct ModeloSinHost<AlbaranMostrado> {
    explicit ModeloSinHost(DataModules& dm)
        : sinc{dm.client}, modelo{dm.mantenimientos, dm.consultas,
                                  facturacion::TablasAlbaran{sinc.tbAlbaranes, sinc.tbAlbAvisos, sinc.tbServPuente, sinc.tbConsClientes,
                                                             sinc.tbConsArticulos, sinc.tbConsRepartidores, sinc.tbConsRutas,
                                                             sinc.tbConsVarGen}}
    {
    }
    TfcdmSincFactu sinc;
    AlbaranMostrado modelo;
};

// The three pages alone, with every command of the toolbar the form gives, and the sub-number box.
struct PaginasAlbaranSolas : ContextoPaginaSinHost<AlbaranMostrado> {
    PaginasAlbaranSolas()
    {
        fuente.setTable(&sinc.tbAlbaranes);
        const auto sub = [this] { return subalbaran; };
        const auto nada = [] {};
        general = crea<PaginaAlbaran>(PaginaAlbaran::Contexto{fuente, sub, [](bool) {}, nada, nada, nada, nada});
        datos = crea<PaginaDatosAlbaran>(facturacion::PaginaDatosNota::Contexto{fuente, sub});
        adicionales = crea<PaginaDatosAdicionales>(facturacion::PaginaDatosNota::Contexto{fuente, sub});
    }
    void reglas()
    {
        general->HabilitaBotones();
        datos->HabilitaBotones();
        adicionales->HabilitaBotones();
    }
    QAction* boton(const char16_t* nombre) const { return general->Boton(QString::fromUtf16(nombre)); }
    template <class T = QWidget>
    T* control(const QString& nombre) const
    {
        return paginas.findChild<T*>(nombre);
    }
    // A note being inserted, the pages enabled for it.
    dataset::MemTable& notaEnEdicion()
    {
        dataset::MemTable& nota = sinc.tbAlbaranes;
        AbreTablaVacia(nota);
        nota.append();
        modelo.setPuedeEditar(true);
        modelo.setEditando(true);
        reglas();
        paginas.show();
        return nota;
    }

    widgets::DataSource fuente;
    QString subalbaran = QStringLiteral("001");
    PaginaAlbaran* general = nullptr;
    PaginaDatosAlbaran* datos = nullptr;
    PaginaDatosAdicionales* adicionales = nullptr;
};
