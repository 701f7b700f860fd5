/*
 * Keeps the job the user edits on top of the inventory: its orders, name, description, file path
 * and saved flag, read from and written to job files. Edits through the order methods and the
 * setters clear m_jobSaved; a successful SaveJob and OpenJobFile set it. When a file is opened,
 * orders whose type of bar FindTypeOfBar cannot match are kept apart from the job and appended
 * again on saving, so they survive a round trip. File dialogs and the unsaved-job question go
 * through Platform().
 */
#include "job/global_data.h"

#include <optional>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/main_title.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "job/job_file.h"

namespace {

// The text limits are one byte below the job file's block sizes.
constexpr std::size_t kMaxJobName = kJobNameBlock - 1;
constexpr std::size_t kMaxJobDescription = kJobDescriptionBlock - 1;

void FillEmptyIdentifier(ORDER& order)
{
    if (order.identifier.empty()) {
        order.identifier = kNoIdentifier;
    }
}

FILE_DIALOG JobFileDialog(const std::string& initialFolder)
{
    return FILE_DIALOG{"", kOrderFilesFilter, initialFolder, "odr"};
}

} // namespace

// The identifier is filled before the type lookup, so the caller's order changes even when it is
// dropped; a dropped order leaves the saved flag as it was.
void CGlobalData::AddOrder(ORDER& order)
{
    FillEmptyIdentifier(order);
    const int typeIndex = FindTypeOfBar(order.profileCode, order.material, order.color);
    if (typeIndex < 0) {
        return;
    }
    order.typeIndex = typeIndex;
    m_jobOrders.push_back(order);
    m_jobSaved = false;
}

// The identifier is filled before the index check, so the caller's order changes even when the
// call raises. The type of bar is not looked up again: the typeIndex the caller passes is stored
// as it is.
void CGlobalData::UpdateOrder(int index, ORDER& order)
{
    FillEmptyIdentifier(order);
    if (index < 0 || index >= CountOrders()) {
        KX_RAISE(LangText(T_INVALID_INDEX_GET_ORDER));
    }
    m_jobOrders[static_cast<std::size_t>(index)] = order;
    m_jobSaved = false;
}

void CGlobalData::RemoveOrder(int index)
{
    if (index < 0 || index >= CountOrders()) {
        return;
    }
    m_jobOrders.erase(m_jobOrders.begin() + index);
    m_jobSaved = false;
}

void CGlobalData::GetOrder(int index, ORDER& order) const
{
    if (index < 0 || index >= CountOrders()) {
        KX_RAISE(LangText(T_INVALID_INDEX_GET_ORDER));
    }
    order = m_jobOrders[static_cast<std::size_t>(index)];
}

int CGlobalData::CountOrders() const { return static_cast<int>(m_jobOrders.size()); }

// Only the job's own orders count; orders of unknown types are not in m_jobOrders. The
// optimization run takes this sum as the total for its progress positions.
long long CGlobalData::CountPieces() const
{
    long long pieces = 0;
    for (const ORDER& order : m_jobOrders) {
        pieces += order.quantity;
    }
    return pieces;
}

void CGlobalData::SetJobName(const std::string& text)
{
    // The check compares the uncut text, so a text past the limit that cuts down to the stored one
    // still marks the job unsaved.
    if (text == m_jobName) {
        return;
    }
    m_jobName = CutText(text, kMaxJobName);
    m_jobSaved = false;
}

void CGlobalData::SetJobDescription(const std::string& text)
{
    if (text == m_jobDescription) {
        return;
    }
    m_jobDescription = CutText(text, kMaxJobDescription);
    m_jobSaved = false;
}

void CGlobalData::ClearJob()
{
    // The orders of unknown types are dropped too, so a new job never writes them into its file.
    m_jobOrders.clear();
    m_ordersOfUnknownTypes.clear();
    m_jobFilePath.clear();
    m_jobName.clear();
    m_jobDescription.clear();
}

std::string CGlobalData::OrdersFolder() { return ProgramFilePath("orders", ""); }

void CGlobalData::SaveJob()
{
    if (m_jobFilePath.empty()) {
        const std::optional<std::string> path = Platform().AskSaveFileName(JobFileDialog(OrdersFolder()));
        if (!path) {
            return;
        }
        // The chosen path is kept even when the write below fails, so the next save goes there
        // without asking.
        m_jobFilePath = *path;
    }
    // A copy, so the unknown-type orders are appended for the file only and m_jobOrders stays as
    // it is.
    std::vector<ORDER> orders = m_jobOrders;
    orders.insert(orders.end(), m_ordersOfUnknownTypes.begin(), m_ordersOfUnknownTypes.end());
    const std::string content = WriteJobFile(JOB_FILE{m_jobName, m_jobDescription, orders});
    // On failure this raises before the saved flag and the title change, so the job stays unsaved.
    if (!ReplaceFileAtomically(m_jobFilePath, content)) {
        KX_RAISE_FILE(LangText(T_JOB_NOT_SAVED), m_jobFilePath);
    }
    m_jobSaved = true;
    SetMainTitle(LangText(T_JOB_LABEL), m_jobFilePath);
}

bool CGlobalData::OpenJob()
{
    const std::optional<std::string> path = AskJobFileToOpen();
    if (!path) {
        return false;
    }
    OpenJobFile(*path);
    return true;
}

std::optional<std::string> CGlobalData::AskJobFileToOpen() const
{
    return Platform().AskOpenFileName(JobFileDialog(OrdersFolder()));
}

void CGlobalData::OpenJobFile(const std::string& path)
{
    // The job is emptied before reading; when the file cannot be read, the raise leaves an empty
    // job whose saved flag is unchanged.
    ClearJob();
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        KX_RAISE_FILE(LangText(T_JOB_NOT_OPENED), path);
    }
    JOB_FILE job = ReadJobFile(*content);
    m_jobName = std::move(job.name);
    m_jobDescription = std::move(job.description);
    // Each order is moved into exactly one of the two lists, depending on whether its type of bar
    // exists.
    for (ORDER& order : job.orders) {
        const int typeIndex = FindTypeOfBar(order.profileCode, order.material, order.color);
        if (typeIndex >= 0) {
            order.typeIndex = typeIndex;
            m_jobOrders.push_back(std::move(order));
        } else {
            m_ordersOfUnknownTypes.push_back(std::move(order));
        }
    }
    m_jobFilePath = path;
    m_jobSaved = true;
}

bool CGlobalData::AskSaveJob()
{
    if (m_jobSaved) {
        return true;
    }
    const MessageAnswer answer = Platform().ShowMessage(LangText(T_ASK_SAVE_JOB), LangText(T_QUESTION),
                                                        MessageIcon::Question, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes) {
        SaveJob();
        return true;
    }
    // Only Yes (after saving) and No return true; Cancel and any other answer return false.
    return answer == MessageAnswer::No;
}
