#!/usr/bin/env python3
"""A stand-in functions server for trying the app on this machine. The chat's proxy call
(POST .../ffPrivateApiCallV2) answers as server-sent events with a structured reply that grows
token by token and names what the student sent (text, photo, file); "processAcademicText" answers
with the first sentences of the text after its request, so a lecture's summary, simpler and
structured versions can be tried; the whiteboard's five functions answer with a three-step lesson
about the question, narrated by espeak-ng and lame. Nothing leaves the machine.
Usage: dev_functions_server.py [port]   (default 5001; then IVRA_FUNCTIONS_URL=http://127.0.0.1:5001/ivraai/us-central1)"""
import base64
import json
import re
import subprocess
import sys
import tempfile
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TOKEN_SECONDS = 0.03


def last_user_message(messages):
    for message in reversed(messages):
        if message.get("role") == "user":
            return message.get("content", [])
    return []


def reply_for(messages):
    parts = last_user_message(messages)
    said = [p.get("text", "") for p in parts if p.get("type") == "text"]
    lines = ["Here is what I got from you:"]
    for part in parts:
        if part.get("type") == "image_url":
            lines.append("- a **photo**")
        elif part.get("type") == "file":
            lines.append("- the PDF **%s**" % part["file"]["filename"])
    for text in said:
        lines.append("- \"%s\"" % (text[:200] + ("…" if len(text) > 200 else "")))
    lines.append("Step 1: this is a local test server, so the answer is made up. $x^2 = 4$ gives $x = \\pm 2$.")
    return {"type": "TextMessage", "data": {"type": "TextMessage", "text": "\n".join(lines)},
            "suggested_responses": ["Tell me more", "Give me an example", "Quiz me"]}


def academic_text_answer(prompt):
    # The request ends in spaces before the lecture's text; answer with its first sentences.
    text = prompt.rsplit("   ", 1)[-1].strip()
    sentences = re.split(r"(?<=[.!?])\s+", text)
    return "Made up by the local test server: " + " ".join(sentences[:3])


def whiteboard_lesson(question):
    topic = question.strip() or "your file"
    says = ["Let us look at %s." % topic,
            "First we write down what we know, one line at a time.",
            "Finally we check the answer, and the board is complete."]
    steps = [{"say": says[0], "draw": [{"type": "title", "text": topic[:80]}]},
             {"say": says[1], "draw": [{"type": "text", "text": "What we know about " + topic[:60]},
                                       {"type": "equation", "text": "2x + 3 = 11"}]},
             {"say": says[2], "draw": [{"type": "keybox", "text": "x = 4: check 2 * 4 + 3 = 11"}]}]
    return {"ok": True, "lesson": {"title": topic[:60], "language": "en", "steps": steps}}


def spoken_mp3(text):
    with tempfile.TemporaryDirectory() as folder:
        wav, mp3 = folder + "/say.wav", folder + "/say.mp3"
        subprocess.run(["espeak-ng", "-w", wav, text], check=True)
        subprocess.run(["lame", "--quiet", "-b", "32", wav, mp3], check=True)
        with open(mp3, "rb") as audio:
            return base64.b64encode(audio.read()).decode()


def whiteboard_answer(name, data):
    if name == "whiteboardLesson":
        return whiteboard_lesson(data.get("question", ""))
    if name == "whiteboardTts":
        return {"ok": True, "audioBase64": spoken_mp3(data.get("text", ""))}
    if name == "whiteboardStt":
        return {"ok": True, "text": "How do I solve two x plus three equals eleven?"}
    if name == "whiteboardSessions":
        return {"ok": True, "sessions": [], "session": {"turns": []}}
    return {"ok": True, "suggestions": ["Solve 2x + 3 = 11", "What is photosynthesis?"]}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"  # the body ends when the connection closes

    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers.get("Content-Length", 0))) or b"{}")
        if self.path.endswith("/processAcademicText"):
            self.answer_json({"result": academic_text_answer(body.get("data", {}).get("prompt", ""))})
            return
        name = self.path.rsplit("/", 1)[-1]
        if name in ("whiteboardLesson", "whiteboardTts", "whiteboardStt", "whiteboardSessions", "whiteboardSuggest"):
            self.answer_json({"result": whiteboard_answer(name, body.get("data", {}))})
            return
        if not self.path.endswith("/ffPrivateApiCallV2"):
            self.send_response(404)
            self.end_headers()
            return
        variables = body.get("data", {}).get("variables", {})
        messages = json.loads(variables.get("messages", "[]"))
        answer = json.dumps(reply_for(messages), ensure_ascii=False)
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.end_headers()
        for at in range(0, len(answer), 4):
            event = {"choices": [{"index": 0, "delta": {"content": answer[at:at + 4]}}]}
            self.wfile.write(b"data: " + json.dumps(event, ensure_ascii=False).encode() + b"\n\n")
            self.wfile.flush()
            time.sleep(TOKEN_SECONDS)
        self.wfile.write(b"data: [DONE]\n\n")

    def answer_json(self, value):
        payload = json.dumps(value, ensure_ascii=False).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    def log_message(self, format, *args):
        sys.stderr.write("functions server: " + format % args + "\n")


if __name__ == "__main__":
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 5001
    print("Functions server on http://127.0.0.1:%d/ivraai/us-central1" % port)
    ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
