/*
 * Two modal Qt dialogs on top of the mail core. The address book lets the user type an address
 * list and returns it parsed by ParseAddressList. The send dialog shows the recipients of a
 * prepared mail read-only and lets the user edit only its subject and body. Each dialog lives on
 * the stack and its widgets are parented to it, so they are deleted when the function returns;
 * results are written only when the user accepts.
 */
#include "mail/MailDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vmail {

namespace {

// Recipients of one kind, in their list order, in display form and separated by "; ".
QString JoinMailboxes(const Mail& mail, Kind kind) {
    QStringList parts;
    for (const Recipient& r : mail.recipients)
        if (r.kind == kind) parts << QString::fromStdString(FormatMailboxForDisplay(r));
    return parts.join("; ");
}

}  // namespace

std::string FormatMailboxForDisplay(const Recipient& r) {
    // The address alone when there is no name or the name merely repeats the address, as
    // ParseAddressList sets it for a typed address without a name.
    if (r.name.empty() || r.name == r.address) return r.address;
    return r.name + " <" + r.address + ">";
}

bool RunAddressBook(QWidget* parent, const QString& caption, const QString& label, std::vector<Mailbox>& picked) {
    // Cleared first, so a cancelled dialog leaves picked empty.
    picked.clear();
    QDialog dialog(parent);
    dialog.setObjectName("AddressBookDialog");
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* fieldLabel = new QLabel(label, &dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("ContactsEdit");
    fieldLabel->setBuddy(edit);
    auto* hint = new QLabel(QObject::tr("Separate addresses with \";\". A name may stand before an address "
                                        "in angle brackets: Ann Smith <ann@example.org>"),
                            &dialog);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("OKButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
    layout->addWidget(fieldLabel);
    layout->addWidget(edit);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    dialog.resize(420, dialog.sizeHint().height());

    // OK is enabled only when the text parses and yields at least one mailbox; the parse result is
    // discarded here.
    auto update = [edit, ok]() {
        std::vector<Mailbox> entries;
        ok->setEnabled(ParseAddressList(edit->text().toStdString(), entries, nullptr) && !entries.empty());
    };
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, update);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Called once by hand so that OK starts disabled for the initially empty field.
    update();

    if (dialog.exec() != QDialog::Accepted) return false;
    // The text is parsed again into picked; OK was enabled, so this normally succeeds.
    return ParseAddressList(edit->text().toStdString(), picked, nullptr) && !picked.empty();
}

bool RunSendDialog(QWidget* parent, Mail& mail) {
    QDialog dialog(parent);
    dialog.setObjectName("SendMailDialog");
    dialog.setWindowTitle(QObject::tr("Send E-mail"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* to = new QLineEdit(JoinMailboxes(mail, Kind::To), &dialog);
    to->setObjectName("ToEdit");
    // The recipients are shown but cannot be edited; only the subject and body are read back.
    to->setReadOnly(true);
    auto* cc = new QLineEdit(JoinMailboxes(mail, Kind::Cc), &dialog);
    cc->setObjectName("CcEdit");
    cc->setReadOnly(true);
    auto* subject = new QLineEdit(QString::fromStdString(mail.subject), &dialog);
    subject->setObjectName("SubjectEdit");
    subject->setMaxLength(255);
    form->addRow(QObject::tr("To:"), to);
    form->addRow(QObject::tr("Cc:"), cc);
    form->addRow(QObject::tr("Subject:"), subject);
    auto* body = new QPlainTextEdit(&dialog);
    body->setObjectName("BodyEdit");
    body->setPlainText(QString::fromStdString(mail.body));
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* send = buttons->addButton(QObject::tr("&Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName("SendButton");
    // With neither default nor auto-default, pressing Enter in the subject field does not send.
    send->setDefault(false);
    send->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("CancelButton");
    layout->addLayout(form);
    layout->addWidget(body, 1);
    layout->addWidget(buttons);
    dialog.resize(560, 420);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    body->setFocus();

    if (dialog.exec() != QDialog::Accepted) return false;
    // Applied only on Send: the subject loses control characters and surrounding blanks, and the
    // body's breaks become LF, the forms ComposeMessage expects.
    mail.subject = CleanHeaderText(subject->text().toStdString());
    mail.body = NormaliseLineBreaks(body->toPlainText().toStdString());
    return true;
}

}  // namespace vmail
