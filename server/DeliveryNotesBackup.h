#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace server {

struct ServerContext;

// The backup files of the delivery notes that the client prints without the server: for each
// branch that delivers shipments on the day, "<branch>.dmt" in the folder, a table file of the
// one table CONS_GENERA_ALBARAN_ENTR_BACKUP holding its rows of CONS_ALB_ENT due that day. A
// branch whose code is no plain file name gets no file. Answers the files written.
QStringList writeDeliveryNotesBackups(ServerContext& context, const QString& folder, const QDate& day);

} // namespace server
