#include "solve_prompts.h"

namespace ivra::solve {

const QString &solvePromptTurbo()
{
    static const QString prompt = QString::fromUtf16(
        u"Format the response as follows:  Content: <Extract and convert the problem to text. >  "
        u"Title: <Summarize the topic/question (make it short).>  Subject: <Specify the related "
        u"academic/professional field (1 or 2 words).>  Detailed Answer:    - If Numerical: Provide "
        u"assumptions (if any) and step-by-step calculations.    - If Non-numerical: Give a brief "
        u"explanation of the core concept.    - If Multiple questions: Solve each one (briefly).   "
        u"Final Answer: <Just give the final answer for the question(s) make sure to always have a "
        u"final answer> (don't use stars * or special characters and ensure everything inside <> is "
        u"fully translated and answered in the exact language of the question (either English or "
        u"arabic) including all sections");
    return prompt;
}

const QString &solvePromptReviDodiv()
{
    static const QString prompt = QString::fromUtf16(
        u"Format the response as follows:  Content: Extract and convert the problem to text. Title: "
        u"Summarize the topic/question (make it short). Subject: Specify the related "
        u"academic/professional field (1 or 2 words).> Detailed Answer:    - If Numerical: Provide "
        u"assumptions (if any) and step-by-step calculations.    - If Non-numerical: Give a brief "
        u"explanation of the core concept.    - If Multiple questions: Solve each one (briefly).   "
        u"Final Answer: Just give the final answer for the question(s) make sure to always have a "
        u"final answer (don't use stars * or special characters");
    return prompt;
}

const QString &solvePromptTyped()
{
    static const QString prompt = QString::fromUtf16(
        u"Format the response as follows:   Content: <Extract and convert the problem to text. >   "
        u"Title: <Summarize the topic/question (make it short).>   Subject: <Specify the related "
        u"academic/professional field (1 or 2 words).>   Detailed Answer:     - If Numerical: "
        u"Provide assumptions (if any) and step-by-step calculations.     - If Non-numerical: Give "
        u"a brief explanation of the core concept.     - If Multiple questions: Solve each one "
        u"(briefly).    Final Answer: <Just give the final answer for the question(s) make sure to "
        u"always have a final answer> (don't use stars * or special characters and ensure "
        u"everything inside <> is fully translated to the language of the question (English or "
        u"arabic) (depending on the language of the question) including all sections (do it even if "
        u"what\u2019s provided is not a question , don\u2019t use <> that\u2019s just for the prompt "
        u"explanation)the question is: ");
    return prompt;
}

} // namespace ivra::solve
